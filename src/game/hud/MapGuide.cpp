/*
 * Draws guidance to the level's current goal over the minimap. Each frame LateUpdate takes the car
 * from the map and the goal from MissionPicker, replans when NeedsPlan says so, then has Track
 * place the car on the route and feeds that Progress to the line and the label. route_ and
 * metresAfter_ run in parallel and are filled together by Plan. Start has to come first, as it
 * finds the map and hands the planner its graph. When the car or the goal is gone, Forget resets
 * the state.
 */
#include "game/hud/MapGuide.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/log/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/MissionPicker.h"
#include "game/autoplay/RoadGraph.h"

namespace game {

using engine::Vec3;

namespace {

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

float FlatDistance(const Vec3& a, const Vec3& b) { return Flat(a - b).Length(); }

// The point of segment a..b nearest p, in the ground plane.
Vec3 NearestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = Flat(b - a);
    const float lengthSquared = ab.Dot(ab);
    // A segment with no ground length would divide by zero, so it yields a. The clamp keeps the
    // result on the segment: from x = 0 to x = 10, a point at x = 14 gives along = 1, which is b.
    const float along = lengthSquared > 0 ? std::clamp(Flat(p - a).Dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    // The share is measured flat but applied to the full b - a, so the point also takes its height
    // from the segment.
    return a + (b - a) * along;
}

}  // namespace

void MapGuide::Reflect(engine::FieldVisitor& v) {
    v("route", route);
    v("arrow", arrow);
    v("pin", pin);
    v("distance", distance);
    v("distanceText", distanceText);
}

void MapGuide::Start() {
    map_.Reset(GetScene()->FindFirstActive<platform::MiniMap>());
    if (!route || !arrow || !pin || !distance || !distanceText)
        engine::DebugLog::Error("MapGuide on {}: route, arrow, pin, distance and distanceText are all needed",
                                GetGameObject()->Path());
    size_t graphNodes = 0;
    if (const RoadGraph* graph = GetScene()->FindFirstActive<RoadGraph>()) {
        planner_.SetGraph(graph->nodes, graph->links, graph->laneOffset);
        graphNodes = graph->nodes.size();
    }
    // A route visits a node at most once and may go round one in two points, plus its two ends.
    const size_t most = 2 * graphNodes + 4;
    route_.reserve(most);
    metresAfter_.reserve(most);
    if (engine::Polyline* line = route.Get()) line->points.reserve(most + 1);
}

// Goals of other kinds give null, which LateUpdate treats as having no destination.
engine::GameObject* MapGuide::Destination(const engine::Scene& scene) {
    const MissionPicker::Goal goal = MissionPicker::Pick(scene);
    return goal.kind == MissionPicker::Kind::Park || goal.kind == MissionPicker::Kind::Ram ? goal.object : nullptr;
}

void MapGuide::LateUpdate() {
    const platform::MiniMap* map = map_.Get();
    const engine::GameObject* car = map ? map->Target().Get() : nullptr;
    engine::GameObject* goal = car ? Destination(*GetScene()) : nullptr;
    if (engine::Polyline* player = arrow.Get()) SetShown(player->GetGameObject(), car != nullptr);
    SetShown(pin.Get(), goal != nullptr);
    SetShown(distance.Get(), goal != nullptr);
    if (!goal) return Forget();
    const engine::Transform& carPose = car->GetTransform();
    const Vec3 target = goal->GetTransform().Position();
    // Real time keeps replanning and the label at their pace while the game's time scale is
    // lowered.
    const double now = engine::Time::RealNow();
    if (NeedsPlan(*goal, carPose.Position(), target, now)) Plan(*goal, carPose, target, now);
    // Taken after any replan, since a segment index from the old route could lie past the end of a
    // new one.
    const Progress progress = Track(carPose.Position());
    const platform::MiniMap::View view = map->CurrentView();
    DrawRoute(view, progress);
    PlacePin(view, target);
    PointArrow(view, carPose);
    if (now - labelAt_ >= kLabelSeconds) {
        labelAt_ = now;
        ShowMetres(MetresLeft(carPose.Position(), target, progress));
    }
}

// Only a change of state touches the object: showing it moves the scene's structure epoch.
void MapGuide::SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Resetting labelAt_ and shownMetres_ makes the next goal's label get written on its first frame,
// even if the figure is the same. metresAfter_ may stay as it is, because MetresLeft does not read
// it while route_ is empty.
void MapGuide::Forget() {
    plannedFor_.Reset(nullptr);
    route_.clear();
    shownMetres_ = -1;
    labelAt_ = -1e9;
    if (engine::Polyline* line = route.Get()) line->points.clear();
}

bool MapGuide::NeedsPlan(const engine::GameObject& goal, const Vec3& car, const Vec3& target, double now) const {
    // A new goal is planned at once, ahead of the time limit. Without a graph, this is the one
    // plan that goal gets.
    if (plannedFor_.Get() != &goal) return true;
    if (now - plannedAt_ < kReplanSeconds || !planner_.HasGraph()) return false;
    // Track walks the whole route, so it comes after the cheaper tests. An empty route cannot be
    // strayed from; for the same goal it is tried again once the target has moved far enough.
    return FlatDistance(target, plannedTarget_) > kDestinationMoved || (!route_.empty() && Track(car).off > kOffRoute);
}

void MapGuide::Plan(engine::GameObject& goal, const engine::Transform& car, const Vec3& target, double now) {
    plannedFor_.Reset(&goal);
    plannedTarget_ = target;
    plannedAt_ = now;
    // An empty route is the sign for "no way there" that the drawing and distance code test for.
    if (!planner_.Plan(car.Position(), Flat(car.Forward()), target, route_)) route_.clear();
    metresAfter_.resize(route_.size());
    float after = 0;
    // Sums backwards in one pass: legs of 30 m and then 20 m give 50, 20, 0. The test comes before
    // the decrement, so the unsigned index is valid in the body and an empty route skips the loop.
    for (size_t i = route_.size(); i-- > 0;) {
        metresAfter_[i] = after;
        if (i > 0) after += FlatDistance(route_[i], route_[i - 1]);
    }
}

MapGuide::Progress MapGuide::Track(const Vec3& car) const {
    Progress best;
    // Negative marks that no segment has been measured, as a real distance cannot be below 0.
    best.off = -1;
    for (size_t i = 0; i + 1 < route_.size(); ++i) {
        const Vec3 point = NearestOnSegment(car, route_[i], route_[i + 1]);
        const float off = FlatDistance(car, point);
        if (best.off < 0 || off < best.off) best = {point, i, off};
    }
    // Reached with fewer than two points: a lone point counts as the nearest, and an empty route
    // gives the car's own position with off at 0.
    if (best.off < 0) best = {route_.empty() ? car : route_.front(), 0, route_.empty() ? 0 : FlatDistance(car, route_.front())};
    return best;
}

float MapGuide::MetresLeft(const Vec3& car, const Vec3& target, const Progress& progress) const {
    if (route_.size() < 2) return FlatDistance(car, target);
    const size_t next = progress.segment + 1;
    // A car 5 m off the route, 10 m before the next point with 20 m beyond it, has 35 m left. The
    // index is in range because Track returns a segment that has an end point.
    return progress.off + FlatDistance(progress.point, route_[next]) + metresAfter_[next];
}

void MapGuide::DrawRoute(const platform::MiniMap::View& view, const Progress& progress) {
    engine::Polyline* line = route.Get();
    if (!line) return;
    // Cleared before the size check, so a route that is lost also vanishes from the map.
    line->points.clear();
    if (route_.size() < 2) return;
    // Starting at the nearest point rather than the route's first drops the stretch already
    // driven.
    line->points.push_back(view.Point(progress.point));
    for (size_t i = progress.segment + 1; i < route_.size(); ++i) line->points.push_back(view.Point(route_[i]));
}

// Off the map, the pin stays just inside its edge, on the line from the centre towards it.
void MapGuide::PlacePin(const platform::MiniMap::View& view, const Vec3& target) {
    engine::GameObject* shownPin = pin.Get();
    engine::RectTransform* rect = shownPin ? shownPin->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::Vec2 at = view.Point(target);
    const float dx = at.x - 0.5f, dy = at.y - 0.5f;
    // The larger axis sets the scale, so both shrink alike and the direction holds. For dx = 0.88
    // and dy = 0.22, reach is 0.88 / 0.44 = 2, shrink is 0.5 and the pin lands at (0.94, 0.61).
    const float reach = std::max(std::fabs(dx), std::fabs(dy)) / (0.5f - kPinInset);
    const float shrink = reach > 1 ? 1 / reach : 1;
    rect->anchorMin = rect->anchorMax = {0.5f + dx * shrink, 0.5f + dy * shrink};
}

void MapGuide::PointArrow(const platform::MiniMap::View& view, const engine::Transform& car) {
    if (engine::Polyline* player = arrow.Get()) player->rotation = view.Bearing(Flat(car.Forward()));
}

// Whole metres close by, tens of metres further off, so the figure does not flicker.
void MapGuide::ShowMetres(float metres) {
    // 104 m shows as 100 and 106 m as 110; 99.6 m also rounds to 100, so crossing the limit makes
    // no jump.
    const int rounded = metres < 100 ? static_cast<int>(std::lround(metres)) : static_cast<int>(std::lround(metres / 10)) * 10;
    if (rounded == shownMetres_) return;
    engine::Text* label = distanceText.Get();
    if (!label) return;
    // Stored after the label check, so ShownMetres stays negative if there is no label to write
    // to.
    shownMetres_ = rounded;
    char text[24];
    const auto written = fmt::format_to_n(text, sizeof(text), "{} m", rounded);
    // format_to_n reports the full length even when it cuts the text short, and adds no
    // terminator, hence the min and the explicit length.
    label->SetText(std::string_view(text, std::min(written.size, sizeof(text))));  // short: no allocation
}

}  // namespace game
