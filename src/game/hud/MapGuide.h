#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "game/autoplay/RoutePlanner.h"
#include "platform/minimap/MiniMap.h"

namespace game {

// The guidance on the HUD's map, which sits on the map panel: the player's arrow at the map's
// centre, pointing the way the car heads; the destination pin, held at the map's edge while the
// destination lies off it; the route there along the city's roads; and under the map the
// distance left, in metres, written a few times a second. The destination is what the level
// asks for next: the open pick-up or drop-off spot, or the getaway car of a police chase once it
// is out. With none, the pin, the route and the distance hide.
//
// The route is planned on the scene's RoadGraph only when the destination changes, when a moving
// destination has left the route's end behind, or when the car strays from the route (at most
// every kReplanSeconds); each frame places the points already planned. Without a road graph, or
// with no way there on it, the pin and the straight-line distance remain. Once the buffers have
// grown to the graph's size, nothing is allocated.
class MapGuide final : public engine::Component {
    CC_COMPONENT(MapGuide)
public:
    static constexpr float kOffRoute = 12;          // metres from the route that count as leaving it
    static constexpr float kDestinationMoved = 10;  // metres a moving destination may go from the route's end
    static constexpr double kReplanSeconds = 0.5;   // real time between plans, bar a new destination
    static constexpr double kLabelSeconds = 0.25;   // real time between distance labels
    static constexpr float kPinInset = 0.06f;       // of the map's size: an off-map pin's place inside its edge

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    // The object guided to now; null when the level asks for nothing.
    static engine::GameObject* Destination(const engine::Scene& scene);
    // Metres to go, as the label last said it; negative while it is hidden.
    int ShownMetres() const { return shownMetres_; }
    const std::vector<engine::Vec3>& Route() const { return route_; }

    engine::Ref<engine::Polyline> route;     // the line over the map
    engine::Ref<engine::Polyline> arrow;     // the player's arrow, pointing up the map at bearing 0
    engine::Ref<engine::GameObject> pin;     // placed by its anchors on the map
    engine::Ref<engine::GameObject> distance;
    engine::Ref<engine::Text> distanceText;

private:
    static void SetShown(engine::GameObject* object, bool shown);
    void Forget();
    bool NeedsPlan(const engine::GameObject& goal, const engine::Vec3& car, const engine::Vec3& target, double now) const;
    void Plan(engine::GameObject& goal, const engine::Transform& car, const engine::Vec3& target, double now);
    // The point of the route nearest the car, the segment it lies on, and how far the car is off it.
    struct Progress {
        engine::Vec3 point;
        size_t segment = 0;
        float off = 0;
    };
    Progress Track(const engine::Vec3& car) const;
    float MetresLeft(const engine::Vec3& car, const engine::Vec3& target, const Progress& progress) const;
    void DrawRoute(const platform::MiniMap::View& view, const Progress& progress);
    void PlacePin(const platform::MiniMap::View& view, const engine::Vec3& target);
    void PointArrow(const platform::MiniMap::View& view, const engine::Transform& car);
    void ShowMetres(float metres);

    engine::Ref<platform::MiniMap> map_;
    RoutePlanner planner_;
    std::vector<engine::Vec3> route_;
    std::vector<float> metresAfter_;  // along the route from each point to its end
    engine::Ref<engine::GameObject> plannedFor_;
    engine::Vec3 plannedTarget_;
    double plannedAt_ = -1e9;
    double labelAt_ = -1e9;
    int shownMetres_ = -1;
};

}  // namespace game
