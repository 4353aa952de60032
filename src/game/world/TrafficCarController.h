#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/path/PathMover.h"

namespace engine {
class Collider;
}

namespace game {

// A traffic car driven along its path by the PathMover on the same object. It spins its four
// wheels at a fixed rate while it drives and, once per lap, stops for 3 seconds at a random
// waypoint, each lap one waypoint earlier than the last, until the stop falls below waypoint 0.
//
// The stop waypoint is drawn from a generator with a fixed seed mixed with the car's object path,
// so every run of the game (and every headless test) sees the same stops for the same car, while
// cars of one scene differ from each other.
class TrafficCarController final : public engine::Component {
    CC_COMPONENT(TrafficCarController)
public:
    static constexpr int kStopPointCount = 20;      // stop waypoints 0 to 19
    static constexpr double kRandomStopSeconds = 3;  // game time
    static constexpr unsigned kStopSeed = 0x7A11C0DEu;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void StopMoving();
    void StartMoving();
    void StopRandom();

    // The stop waypoint for the car at `objectPath`, 0 to kStopPointCount - 1.
    static int DrawStopPoint(std::string_view objectPath);
    // True when `other` is inside this car's own trigger volume. Contacts are reported to both
    // objects of a pair, so a car also hears of its body entering another car's volume; then
    // `other` is that car's trigger, and the contact is the other car's business, not ours.
    static bool InOwnVolume(const engine::Collider* other);

    engine::Ref<engine::GameObject> tyre_1;
    engine::Ref<engine::GameObject> tyre_2;
    engine::Ref<engine::GameObject> tyre_3;
    engine::Ref<engine::GameObject> tyre_4;
    int speed = 5;         // wheel spin per frame, in degrees
    int counter = 0;       // the wheels' angle in degrees
    bool isDriving = false;
    int point = 0;         // the waypoint of the next random stop
    engine::Ref<platform::PathMover> car;

private:
    engine::Routine StartAgain();
    void SpinWheels();
    platform::PathMover* Mover(const char* operation);
};

}  // namespace game
