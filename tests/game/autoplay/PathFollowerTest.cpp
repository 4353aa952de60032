/*
 * Tests the path follower with plain numbers, without a scene or a physics engine. Some tests look
 * at the controls from a single call; the driving tests close the loop, with Drive turning the
 * car's position, heading and speed into controls and the small car model turning those into its
 * next position. A path is set before Drive is called, while Pedal is tried with nothing but a
 * current and a target speed.
 */
#include "game/autoplay/PathFollower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::Vec3;
using game::DriveControls;
using game::PathFollower;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A kinematic bicycle with the taxi's pedal figures: enough car to see the follower steer into
// bends, brake for them and stop where it should.
struct BicycleCar {
    Vec3 position;
    float yaw = 0;    // radians, 0 = facing +z, positive turns right (towards +x)
    float speed = 0;  // m/s
    float maxKmh = 140;

    Vec3 Forward() const { return {std::sin(yaw), 0, std::cos(yaw)}; }
    float Kmh() const { return speed * 3.6f; }

    // The hand brake overrides the throttle and stops at zero, whereas a negative throttle slows
    // the car and then pushes it into reverse, down to -5 m/s. A follower that brakes with the
    // throttle alone would thus roll backwards.
    void Step(const DriveControls& c, float dt) {
        const float drive = 4.3f, brake = 9.5f, drag = 0.3f;
        if (c.handBrake) {
            speed = std::max(0.0f, speed - brake * dt);
        } else {
            speed += c.throttle * drive * dt;
        }
        speed = std::clamp(speed - drag * dt * (speed > 0 ? 1.0f : 0.0f), -5.0f, maxKmh / 3.6f);
        // The turning rate is speed / wheelbase * tan(wheel angle), with 35 degrees at full steer.
        // At 10 m/s that is 10 / 2.6 * 0.70, about 2.7 rad/s, and a standing car does not turn at
        // all.
        yaw += speed / 2.6f * std::tan(c.steer * 35 * kDegToRad) * dt;
        position += Forward() * (speed * dt);
    }
};

// The shortest distance from `p` to the polyline.
float OffPath(const Vec3& p, const std::vector<Vec3>& path) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 ab = path[i + 1] - path[i];
        // The projection of the point onto the segment, as a fraction held to its two ends. From
        // (0,0,0) to (0,0,80), the point (3,0,20) gives 1600 / 6400 = 0.25 and so a distance of 3.
        // Neighbouring path points must differ, or this divides by zero.
        const float t = std::clamp((p - path[i]).Dot(ab) / ab.Dot(ab), 0.0f, 1.0f);
        best = std::min(best, engine::Distance(p, path[i] + ab * t));
    }
    return best;
}

TEST(PathFollowerSteering, TurnsTowardsTheSideThePathBendsTo) {
    struct Case {
        const char* name;
        Vec3 forward;
        Vec3 next;  // the path runs from the car's place to here
        int sign;
    };
    const Case cases[] = {
        {"ahead and right", {0, 0, 1}, {8, 0, 30}, +1},
        {"ahead and left", {0, 0, 1}, {-8, 0, 30}, -1},
        {"straight ahead", {0, 0, 1}, {0, 0, 30}, 0},
        {"facing east, path north", {1, 0, 0}, {0, 0, 30}, -1},
        {"behind on the right", {0, 0, 1}, {10, 0, -30}, +1},
    };
    for (const Case& c : cases) {
        PathFollower follower;
        const std::vector<Vec3> path = {{0, 0, 0}, c.next};
        follower.SetPath(path, false);
        const DriveControls controls = follower.Drive({0, 0, 0}, c.forward, 20);
        // Straight ahead needs its own check, as a sign of 0 would make the product below 0
        // whatever the steering. For the others the sign folds left and right into one comparison.
        if (c.sign == 0)
            EXPECT_NEAR(controls.steer, 0, 1e-4f) << c.name;
        else
            EXPECT_GT(controls.steer * static_cast<float>(c.sign), 0.05f) << c.name;
    }
}

// North 80 m, right turn, east 50 m, stop: the car keeps near the line, is slow in the bend
// and comes to rest on the last point.
TEST(PathFollowerDriving, SlowsForTheBendAndStopsOnTheLastPoint) {
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 80}, {50, 0, 80}};
    PathFollower follower;
    follower.SetPath(path, true);
    BicycleCar car;
    float worstOffPath = 0, fastest = 0, bendKmh = 1e9f;
    const float dt = 1.0f / 60;
    // At most 60 simulated seconds, so a follower that never arrives fails the check below instead
    // of looping forever.
    for (int frame = 0; frame < 60 * 60 && !follower.Arrived(); ++frame) {
        car.Step(follower.Drive(car.position, car.Forward(), car.Kmh()), dt);
        worstOffPath = std::max(worstOffPath, OffPath(car.position, path));
        fastest = std::max(fastest, car.Kmh());
        // Keeps the lowest speed seen within 8 m of the corner; it stays at its huge start value,
        // and fails, if the car never gets that near.
        if (engine::Distance(car.position, path[1]) < 8) bendKmh = std::min(bendKmh, car.Kmh());
    }
    ASSERT_TRUE(follower.Arrived());
    // Two more seconds after arrival show that Drive goes on holding the car and does not just
    // report the stop.
    for (int frame = 0; frame < 120; ++frame) car.Step(follower.Drive(car.position, car.Forward(), car.Kmh()), dt);
    EXPECT_LT(engine::Distance(car.position, path.back()), 2.0f);
    EXPECT_NEAR(car.Kmh(), 0, 0.1f) << "held on the brake";
    EXPECT_LT(worstOffPath, 3.5f);
    EXPECT_GT(fastest, 40) << "it should get going on the straight";
    EXPECT_LT(bendKmh, 30) << "it should slow down for the right angle";
}

TEST(PathFollowerDriving, DrivesThroughTheEndWithoutAStopWhenToldTo) {
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 60}};
    PathFollower follower;
    follower.SetPath(path, false);
    follower.SetSpeedCap(25);
    BicycleCar car;
    // 12 s at 25 km/h, about 6.9 m/s, is some 83 m, which leaves room for the run-up and still
    // passes the end at 60 m.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        follower.SetSpeedCap(25);
        car.Step(follower.Drive(car.position, car.Forward(), car.Kmh()), 1.0f / 60);
    }
    EXPECT_GT(car.position.z, 60) << "past the end";
    EXPECT_NEAR(car.Kmh(), 25, 3) << "at the capped speed";
    EXPECT_FALSE(follower.Arrived());
}

TEST(PathFollowerDriving, HoldsEachSetSpeedOnTheWayToItsPoint) {
    // 60 km/h to the lip at 100 m, then 30 km/h: the car reaches the lip at about its speed
    // and slows down after it.
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    const std::vector<float> speeds = {60, 60, 30};
    PathFollower follower;
    follower.SetPath(path, true, speeds);
    BicycleCar car;
    float atLip = 0, later = 0;
    for (int frame = 0; frame < 60 * 40 && !follower.Arrived(); ++frame) {
        car.Step(follower.Drive(car.position, car.Forward(), car.Kmh()), 1.0f / 60);
        // Zero means not yet sampled, so each speed is taken once, on the first frame past its
        // mark: 5 m before the lip, and 50 m after it, when the slowing down should be over.
        if (atLip == 0 && car.position.z > 95) atLip = car.Kmh();
        if (later == 0 && car.position.z > 150) later = car.Kmh();
    }
    EXPECT_NEAR(atLip, 60, 6);
    EXPECT_NEAR(later, 30, 4);
}

TEST(PathFollowerPedal, NeverPushesBackwardsAtAStandstill) {
    struct Case {
        const char* name;
        float speed, target;
        float throttleSign;
        bool handBrake;
    };
    // Being 5 km/h too fast calls for negative throttle alone, 40 km/h too fast for the hand brake
    // as well. Near a standstill only the hand brake may act, since negative throttle would start
    // the car backwards.
    const Case cases[] = {
        {"stopped, told to stop", 0, 0, 0, true},
        {"stopped, told to go", 0, 30, +1, false},
        {"creeping, told to stop", 2, 0, 0, true},
        {"a little fast", 50, 45, -1, false},
        {"far too fast", 60, 20, -1, true},
    };
    PathFollower follower;
    for (const Case& c : cases) {
        const DriveControls controls = follower.Pedal(c.speed, c.target);
        EXPECT_EQ(controls.handBrake, c.handBrake) << c.name;
        if (c.throttleSign == 0)
            EXPECT_EQ(controls.throttle, 0) << c.name;
        else
            EXPECT_GT(controls.throttle * c.throttleSign, 0) << c.name;
    }
}

}  // namespace
