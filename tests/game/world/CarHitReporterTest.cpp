/*
 * Checks which collisions of the player's taxi raise the CarHit event by counting its lines in the
 * event trace. One test hands made-up collisions to OnCollisionEnter to fix the strikers, the
 * lowest speed and the cool-down. The other drives a police car into the taxi and leaves the
 * collision to the physics.
 */
#include "game/world/CarHitReporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/event/EventTrace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using engine::Vec3;
using game::CarHitReporter;

const std::string kCarHit = "event VehicleDelegates.CarHit";

// The vehicle manager (disabled: it only names the chase vehicles) lists the taxi template in
// entry 0 and the police car in entry 5.
const char* kHitScene = R"({"name": "Hits", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"name": "VehicleManager", "components": [{"type": "VehicleManagerController", "enabled": false,
        "vehicles": ["/TaxiTemplate", null, null, null, null, "/Police"]}]},
    {"name": "TaxiTemplate", "active": false},
    {"name": "Police", "position": [0, 0, 30], "components": [
        {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 1.4, 4]}, {"type": "Rigidbody", "isKinematic": true}],
     "children": [{"name": "Bumper"}]},
    {"name": "TrafficCar", "tag": "Traffic", "position": [20, 0, 0]},
    {"name": "Wall", "position": [-20, 0, 0]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"name": "Taxi", "tag": "Bike", "components": [
        {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 1.4, 4]}, {"type": "Rigidbody", "mass": 1200},
        {"type": "CarHitReporter"}]}
]})";

class CarHitReporterTest : public support::EngineTest {
protected:
    CarHitReporter& Open() {
        LoadScene("Hits", kHitScene);
        RunFrames(3);
        // Cleared after the first frames, so events raised while the scene starts are not counted.
        EventTrace::Clear();
        return *Current().Find("Taxi")->GetComponent<CarHitReporter>();
    }
    int Hits() {
        const auto& lines = EventTrace::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), kCarHit));
    }
};

TEST_F(CarHitReporterTest, AChaseOrTrafficCarHitOfTwoAndAHalfMetresPerSecondCountsOncePerCoolDown) {
    CarHitReporter& reporter = Open();
    struct Step {
        const char* striker;
        float speed;       // m/s of relative speed
        double afterGame;  // game seconds since the previous step
        bool counts;
    };
    // The order matters, because the cool-down carries over between rows. The bumper's hit comes
    // 0.5 + 0.6 = 1.1 s after the counted one and counts for its parent, the police car. The last
    // row counts at once because the refused hits before it start no cool-down.
    const Step steps[] = {
        {"Police", 2.49f, 0, false},     {"Police", 2.5f, 0, true},     {"Police", 10, 0.5, false},
        {"Police/Bumper", 10, 0.6, true}, {"TrafficCar", 3, 1.1, true},  {"Wall", 10, 1.1, false},
        {"TaxiTemplate", 10, 0, false},  {"TrafficCar", 2, 0, false},   {"TrafficCar", 2.6f, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.striker << " at " << s.speed << " m/s, " << s.afterGame << " s later");
        if (s.afterGame > 0) RunGameSeconds(s.afterGame);
        EventTrace::Clear();
        // The factors 0.6 and 0.8 form a vector of length 1, so the full length equals the speed.
        // At 2.5 m/s the parts are 1.5 and 2, and neither alone would reach the limit.
        reporter.OnCollisionEnter({nullptr, Current().Find(s.striker), Vec3{0, s.speed * 0.6f, s.speed * 0.8f}});
        EXPECT_EQ(Hits(), s.counts ? 1 : 0);
    }
}

TEST_F(CarHitReporterTest, APoliceCarRammingThePlayersTaxiCountsOneHit) {
    Open();
    engine::Transform& police = Current().Find("Police")->GetTransform();
    // Scripted like a chase: the kinematic police car closes in at 12 m/s and rams the taxi.
    for (int frame = 0; frame < 150 && police.Position().z > 2; ++frame) {
        // Moves 0.2 m per frame, so the 28 m from z = 30 to 2 take about 140 of the 150 frames.
        // The boxes, each 4 m long, already meet at z = 4.
        police.SetPosition(police.Position() - Vec3{0, 0, 12.0f / 60});
        RunFrames(1);
    }
    RunFrames(30);
    EXPECT_EQ(Hits(), 1);
}

}  // namespace
