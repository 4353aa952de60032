#include "platform/path/PathMover.h"

#include "engine/log/DebugLog.h"
#include "engine/math/Quat.h"
#include "engine/time/Time.h"
#include "platform/path/WaypointEvent.h"

namespace platform {

namespace {
constexpr float kArrived = 1e-4f;  // metres: closer than this, the waypoint is where we stand
}  // namespace

void PathMover::Reflect(engine::FieldVisitor& v) {
    v("path", path);
    v("speed", speed);
    v("loop", loop);
    v("moveOnStart", moveOnStart);
    v("orientToPath", orientToPath);
}

void PathMover::Start() {
    if (moveOnStart) StartMove();
}

int PathMover::WaypointCount() const {
    engine::GameObject* p = path.Get();
    return p ? static_cast<int>(p->ChildCount()) : 0;
}

engine::GameObject* PathMover::Waypoint(int index) const {
    engine::GameObject* p = path.Get();
    return p && index >= 0 ? p->GetChild(static_cast<size_t>(index)) : nullptr;
}

void PathMover::StartMove() {
    engine::GameObject* first = Waypoint(0);
    if (!first) {
        engine::DebugLog::Error("PathMover on {}: {}", GetGameObject()->Path(),
                                path ? "the path has no waypoints" : "no path set");
        return;
    }
    moving_ = true;
    paused_ = false;
    finished_ = false;
    lastReached_ = kNoWaypoint;
    GetTransform().SetPosition(first->GetTransform().Position());
    if (engine::GameObject* second = Waypoint(1); second && orientToPath)
        Face(second->GetTransform().Position() - first->GetTransform().Position());
    Reach(0);
}

void PathMover::Stop() {
    moving_ = false;
    paused_ = false;
}

void PathMover::Pause(float seconds) {
    paused_ = true;
    pauseUntil_ = seconds > 0 ? engine::Time::Now() + seconds : 0;
}

void PathMover::Resume() {
    paused_ = false;
    pauseUntil_ = 0;
}

void PathMover::Update() {
    if (!moving_ || finished_) return;
    if (paused_) {
        // A timed pause ends on the frame that reaches its end; the walk goes on from the next.
        if (pauseUntil_ > 0 && engine::Time::Now() + engine::Time::kEpsilon >= pauseUntil_) Resume();
        return;
    }
    Travel(speed * engine::Time::DeltaTime());
}

void PathMover::Travel(float distance) {
    // Bounded, so a path whose waypoints all coincide cannot spin forever within one frame.
    int reachesLeft = WaypointCount() + 1;
    while (distance > 0 && IsMoving() && !finished_ && reachesLeft > 0) {
        engine::GameObject* waypoint = Waypoint(next_);
        if (!waypoint) {
            engine::DebugLog::Error("PathMover on {}: waypoint {} is gone; the mover stops", GetGameObject()->Path(),
                                    next_);
            Stop();
            return;
        }
        const engine::Vec3 here = GetTransform().Position();
        const engine::Vec3 toWaypoint = waypoint->GetTransform().Position() - here;
        const float gap = toWaypoint.Length();
        if (orientToPath && gap > kArrived) Face(toWaypoint);
        if (gap > distance) {
            GetTransform().SetPosition(here + toWaypoint * (distance / gap));
            return;
        }
        GetTransform().SetPosition(waypoint->GetTransform().Position());
        distance -= gap;
        --reachesLeft;
        Reach(next_);
    }
}

void PathMover::Reach(int index) {
    lastReached_ = index;
    next_ = Following(index);
    if (next_ == kNoWaypoint) finished_ = true;
    // Last, so that an event that pauses, stops or restarts the mover has the final say.
    if (engine::GameObject* waypoint = Waypoint(index)) FireEvents(*waypoint);
}

int PathMover::Following(int index) const {
    if (index + 1 < WaypointCount()) return index + 1;
    return loop ? 0 : kNoWaypoint;
}

void PathMover::Face(const engine::Vec3& direction) {
    if (direction.Length() > kArrived) GetTransform().SetRotation(engine::Quat::LookRotation(direction));
}

void PathMover::FireEvents(engine::GameObject& waypoint) {
    // Index loop: an event may add components somewhere, never remove them before the frame ends.
    const auto& components = waypoint.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* event = dynamic_cast<WaypointEvent*>(components[i].get()); event && event->Enabled()) event->Fire();
}

}  // namespace platform
