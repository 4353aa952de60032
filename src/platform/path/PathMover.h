#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace platform {

// Moves its object along a waypoint path: `path` is an object whose children are the waypoints,
// in order (their world positions are read as the mover heads for each, so a path may be moved).
// StartMove places the object on waypoint 0, which counts as reached, then it travels at `speed`
// metres per second of game time, facing its way when orientToPath is on. After the last
// waypoint a looping mover heads for waypoint 0 again (a closed loop, reached anew each lap);
// any other mover stops there.
//
// Reaching a waypoint sets LastReachedWaypoint() and fires the WaypointEvent components on that
// waypoint, in component order; an event may pause, stop or restart this mover, which takes
// effect at once. A frame's travel may pass several waypoints; each is reached in turn.
class PathMover final : public engine::Component {
    CC_COMPONENT(PathMover)
public:
    static constexpr int kNoWaypoint = -1;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // From waypoint 0, whatever state the mover was in; unpaused.
    void StartMove();
    // Stays where it is; only StartMove moves it again.
    void Stop();
    // Holds the mover where it is: for `seconds` of game time, or until Resume when 0 or less.
    // A later Pause replaces an earlier one.
    void Pause(float seconds);
    void Resume();
    void SetSpeed(float metresPerSecond) { speed = metresPerSecond; }

    // Started, not paused, not at the end of an open path.
    bool IsMoving() const { return moving_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool HasFinished() const { return finished_; }
    // The index of the waypoint reached last; kNoWaypoint before the first.
    int LastReachedWaypoint() const { return lastReached_; }
    int WaypointCount() const;

    engine::Ref<engine::GameObject> path;
    float speed = 5;
    bool loop = false;
    bool moveOnStart = true;
    bool orientToPath = true;

private:
    void Travel(float distance);
    void Reach(int index);
    int Following(int index) const;
    engine::GameObject* Waypoint(int index) const;
    void Face(const engine::Vec3& direction);
    static void FireEvents(engine::GameObject& waypoint);

    int lastReached_ = kNoWaypoint;
    int next_ = kNoWaypoint;
    double pauseUntil_ = 0;  // game time; 0 while paused until resumed
    bool moving_ = false;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace platform
