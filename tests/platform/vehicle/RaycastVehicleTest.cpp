/*
 * Drives a car over simple box scenery in real engine frames and measures the result: position,
 * heading, tilt, speed, gear and wheel contact. A test builds a scene, adds the ground and then
 * the car, and usually lets it settle on its springs before setting an input, which it counts on
 * to stand until the next one. Checks that need the moment something happens go through RunUntil,
 * which looks after each frame. The wall tests reuse the same helpers and begin with the car
 * already placed before a wall.
 */
#include "platform/vehicle/RaycastVehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineTest.h"

// The car controller on a dynamic body, riding on Bullet's raycast vehicle, built as the taxi
// prefab builds it: a chassis box standing on the car's floor and a rear-left wheel object.
namespace {

using engine::Vec3;
using platform::CarController;

// 40 degrees times this is about 0.698 radians, the unit std::sin and std::cos take.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

class RaycastVehicleTest : public support::EngineTest {
protected:
    // The object's origin lies on the car's floor: the box is centred at 0.75 with a height of
    // 1.5, so it spans 0 to 1.5 above it. The default height of 0.3 lets the car drop onto its
    // springs, so a test that measures the ride height has to run a while first.
    CarController* AddCar(const Vec3& position = {0, 0.3f, 0}, const Vec3& euler = {}) {
        engine::GameObject* object = Current().CreateObject("Car");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        auto* car = object->AddComponent<CarController>();
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->center = {0, 0.75f, 0};
        box->size = {1.8f, 1.5f, 4.4f};
        object->AddComponent<engine::Rigidbody>()->mass = car->mass;
        engine::GameObject* wheel = Current().CreateObject("RearLeft", object);
        // With its centre one radius up, the wheel's lowest point is level with the car's floor.
        wheel->GetTransform().SetLocalPosition({-0.8f, car->wheelRadius, -1.3f});
        car->rearLeftWheel.Reset(wheel);
        return car;
    }
    // The position is the centre of the box and the size its full extent. It gets no rigidbody, so
    // it stays where it is put.
    void AddBox(const char* name, const Vec3& position, const Vec3& size, const Vec3& euler = {}) {
        engine::GameObject* box = Current().CreateObject(name);
        box->GetTransform().SetPosition(position);
        box->GetTransform().SetEulerAngles(euler);
        box->AddComponent<engine::BoxCollider>()->size = size;
    }
    // A static slab whose top face is the plane y = 0.
    void AddGround() { AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400}); }
    // Runs until `done` or `seconds` of game time have passed; false if it never came.
    template <class Done>
    bool RunUntil(float seconds, Done&& done) {
        // Counts 60 frames to the second, so 4 seconds is 240 frames. The condition is asked after
        // a frame, not before the first, and a predicate that returns false throughout turns the
        // loop into a per-frame observer.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(RaycastVehicleTest, DrivesForwardUnderThrottleAndStopsUnderBrakeOnFlatGround) {
    NewScene();
    AddGround();
    CarController* car = AddCar();
    RunGameSeconds(1);
    // A reference, so later reads through it follow the car as it moves.
    const engine::Transform& t = car->GetTransform();
    EXPECT_NEAR(t.Position().y, 0.03f, 0.03f) << "the springs hold the floor just over the road";
    EXPECT_TRUE(car->IsGrounded());

    car->SetInput(0, 1, 0);
    RunGameSeconds(3);
    EXPECT_GT(t.Position().z, 10);
    EXPECT_GT(car->SpeedKmh(), 30);
    EXPECT_NEAR(t.Position().x, 0, 0.05f) << "straight ahead";

    car->SetInput(0, 0, 1);
    // Exactly zero, so the controller has to bring the speed fully to rest; a car creeping along
    // would use up the 240 frames and fail.
    ASSERT_TRUE(RunUntil(4, [&] { return car->SpeedKmh() == 0; })) << "the brakes never stopped the car";
    const float stoppedAt = t.Position().z;
    RunGameSeconds(1);
    EXPECT_NEAR(t.Position().z, stoppedAt, 0.05f) << "and hold it";
    EXPECT_GT(t.Up().y, 0.99f);
}

TEST_F(RaycastVehicleTest, SteeringIsSignedNegativeLeft) {
    for (float steer : {-0.5f, 0.5f}) {
        SCOPED_TRACE(steer);
        NewScene();
        AddGround();
        CarController* car = AddCar();
        RunGameSeconds(0.5f);
        car->SetInput(steer, 0.6f, 0);
        RunGameSeconds(3);
        const engine::Transform& t = car->GetTransform();
        // signbit compares directions: steer -0.5 wants a negative x for both heading and
        // position, 0.5 a positive one.
        EXPECT_EQ(std::signbit(t.Forward().x), steer < 0) << "the car turned the other way";
        EXPECT_EQ(std::signbit(t.Position().x), steer < 0);
        // A sine of 0.3 is a heading about 17 degrees off straight ahead, so an x of nearly zero
        // cannot pass on its sign alone.
        EXPECT_GT(std::fabs(t.Forward().x), 0.3f) << "a real turn";
        EXPECT_GT(t.Up().y, 0.95f) << "the car leans at most; it does not tip";
    }
}

TEST_F(RaycastVehicleTest, TheGearChangeFlagRisesWhileTheGearboxShiftsUp) {
    NewScene();
    AddGround();
    CarController* car = AddCar();
    RunGameSeconds(0.5f);
    car->SetInput(0, 1, 0);
    int shifts = 0;
    int gear = car->Gear();
    // The predicate runs after each of the 600 frames, so the flag is checked on the frame a shift
    // first shows. It returns false to use the full 10 seconds, and gear keeps the last one seen,
    // so a downshift fails the check.
    RunUntil(10, [&] {
        if (car->Gear() != gear) {
            EXPECT_GT(car->Gear(), gear);
            EXPECT_TRUE(car->IsChangingGear()) << "in gear " << car->Gear();
            gear = car->Gear();
            ++shifts;
        }
        return false;
    });
    EXPECT_GE(shifts, 2);
    RunGameSeconds(CarController::kGearChangeSeconds + 0.1f);
    // With the throttle still down, another shift may begin during the wait and raise the flag
    // again, so the flag is checked only if the gear has not moved on.
    if (car->Gear() == gear) {
        EXPECT_FALSE(car->IsChangingGear()) << "the flag drops once the gear is in";
    }
}

// The ramp's upper face starts at about 0.95 - 4 sin 15° + 0.1 cos 15° = 0.01 m, level enough with
// the road for the car to roll onto it.
TEST_F(RaycastVehicleTest, TheRearLeftWheelLeavesTheGroundOffARampAndLandsWithoutSinking) {
    NewScene();
    AddGround();
    // A 15° ramp rising towards +z whose top edge stands about 2 m over the road at z ≈ 44.
    AddBox("Ramp", {0, 0.95f, 40}, {6, 0.2f, 8}, {-15, 0, 0});
    CarController* car = AddCar();
    RunGameSeconds(1);
    EXPECT_TRUE(car->RearLeftWheelGrounded());
    EXPECT_NEAR(car->RearLeftWheelPosition().y, car->wheelRadius, 0.06f) << "the wheel stands on the road";
    EXPECT_NEAR(car->RearLeftWheelPosition().z, -1.3f, 0.05f);

    car->SetInput(0, 1, 0);
    const engine::Transform& t = car->GetTransform();
    // z = 45 is just past the top edge, when the rear wheel, 1.3 m behind, is only about to leave
    // the ramp, so the watch below covers its flight.
    ASSERT_TRUE(RunUntil(10, [&] { return t.Position().z > 45; })) << "the car never got over the ramp";
    car->SetInput(0, 0, 0);
    bool flew = false;
    float lowest = t.Position().y;
    RunUntil(3, [&] {
        // Latched once true. The wheel must be off the ground and above 0.8 m in the same frame,
        // so a short hop on the flat does not count.
        flew = flew || (!car->RearLeftWheelGrounded() && car->RearLeftWheelPosition().y > 0.8f);
        // The minimum over the 180 frames catches a sinking that the springs have undone by the
        // end.
        lowest = std::min(lowest, t.Position().y);
        return false;
    });
    EXPECT_TRUE(flew) << "the wheel left the ground in the jump";
    EXPECT_GT(lowest, -0.05f) << "the landing sank the car into the road";
    EXPECT_TRUE(car->RearLeftWheelGrounded()) << "and it landed";
    EXPECT_NEAR(t.Position().y, 0.03f, 0.05f) << "and settled without bouncing on";
}

TEST_F(RaycastVehicleTest, ResetRightsACarLyingOnItsSideWithItsHeadingKept) {
    NewScene();
    AddGround();
    // Rolled by 90 degrees, the car has its half width of 0.9 m below the origin, so from y = 1 it
    // starts 0.1 m above the road and drops onto its side.
    CarController* car = AddCar({0, 1, 0}, {0, 40, 90});
    RunGameSeconds(1.5f);
    const engine::Transform& t = car->GetTransform();
    ASSERT_LT(std::fabs(t.Up().y), 0.2f) << "the car should lie on its side";
    const Vec3 before = t.Position();

    car->ResetVehicle();
    RunFrames(1);
    // Measured one frame after the reset, before the car falls back to the road; half the lift
    // leaves room for what that frame changes.
    EXPECT_GT(t.Position().y, before.y + CarController::kResetLift * 0.5f) << "lifted";
    RunGameSeconds(2);
    EXPECT_GT(t.Up().y, 0.99f) << "upright";
    // For a yaw of 40 degrees the forward vector has about 0.64 in x and 0.77 in z.
    EXPECT_NEAR(t.Forward().x, std::sin(40 * kDegToRad), 0.05f) << "heading kept";
    EXPECT_NEAR(t.Forward().z, std::cos(40 * kDegToRad), 0.05f);
    EXPECT_TRUE(car->RearLeftWheelGrounded()) << "back on its wheels";
}

// Switching the car off drops its body from the world and switching it on builds a new one: the
// vehicle must let go of the old chassis and hang from the new one.
TEST_F(RaycastVehicleTest, ACarWhoseBodyIsRebuiltDrivesOnTheNewOne) {
    NewScene();
    AddGround();
    CarController* car = AddCar();
    car->SetInput(0, 1, 0);
    RunGameSeconds(1);
    car->GetGameObject()->SetActive(false);
    // Frames run while the car is off, so the world steps without its body before it returns.
    RunFrames(3);
    car->GetGameObject()->SetActive(true);
    const float z = car->GetTransform().Position().z;
    // No input is set after the car comes back: the throttle given at the start has to outlast the
    // switch for the car to cover 3 m.
    RunGameSeconds(2);
    EXPECT_GT(car->GetTransform().Position().z, z + 3);
    EXPECT_NEAR(car->GetTransform().Position().y, 0.03f, 0.03f) << "riding on its wheels again";
    EXPECT_TRUE(car->RearLeftWheelGrounded());
}

}  // namespace

// A wall across the road at z = 19: the taxi driven into it at an angle with the throttle held
// turns along it and drives on; driven in square, it stays pinned until it steers or reverses.
class RaycastVehicleWallTest : public RaycastVehicleTest {
protected:
    // The wall is 2 m deep and centred 1 m beyond this, which puts its near face at z = 19.
    static constexpr float kWallFace = 19;
    CarController* CarBeforeAWall(float yaw) {
        NewScene();
        AddGround();
        AddBox("Wall", {0, 4, kWallFace + 1}, {300, 8, 2});
        CarController* car = AddCar({0, 0.3f, 0}, {0, yaw, 0});
        RunGameSeconds(0.5f);
        return car;
    }
    // Full throttle until the car has been stopped by the wall, or 6 s.
    void DriveIntoTheWall(CarController& car) {
        car.SetInput(0, 1, 0);
        // Past z = 15 a car driving square on has its nose, 2.2 m ahead of the origin, within 2 m
        // of the wall; the second that follows covers the impact. ASSERT leaves only this
        // function, so the calling test goes on after a failure.
        ASSERT_TRUE(RunUntil(6, [&] { return car.GetTransform().Position().z > kWallFace - 4; })) << "never reached the wall";
        RunGameSeconds(1);
    }
};

TEST_F(RaycastVehicleWallTest, DrivenInAtAnAngleTheCarSlidesAlongTheWall) {
    for (float yaw : {-55.0f, -30.0f, 30.0f, 55.0f}) {
        SCOPED_TRACE(yaw);
        CarController* car = CarBeforeAWall(yaw);
        DriveIntoTheWall(*car);
        const engine::Transform& t = car->GetTransform();
        const float x = t.Position().x;
        RunGameSeconds(3);
        // Multiplying by side folds the four cases into one direction: at yaw -30 a move of -20 m
        // in x counts as 20.
        const float side = yaw > 0 ? 1.0f : -1.0f;
        EXPECT_GT((t.Position().x - x) * side, 15) << "it kept going along the wall, the way it leant";
        EXPECT_GT(car->SpeedKmh(), 20);
        EXPECT_GT(t.Forward().x * side, 0.95f) << "nose along the wall";
        EXPECT_LT(t.Position().z, kWallFace) << "and on its own side of it";
        EXPECT_GT(t.Up().y, 0.95f);
    }
}

TEST_F(RaycastVehicleWallTest, PinnedSquareOnTheCarGetsAwayBySteeringOrReversing) {
    struct Case {
        const char* name;
        float steer, throttle;
    };
    for (const Case& c : {Case{"steer left", -1, 1}, Case{"steer right", 1, 1}, Case{"reverse", 0, -1}}) {
        SCOPED_TRACE(c.name);
        CarController* car = CarBeforeAWall(0);
        DriveIntoTheWall(*car);
        const engine::Transform& t = car->GetTransform();
        const Vec3 pinned = t.Position();
        RunGameSeconds(1);
        EXPECT_LT(engine::Distance(t.Position(), pinned), 0.1f) << "square on, the throttle alone holds it to the wall";
        car->SetInput(c.steer, c.throttle, 0);
        RunGameSeconds(3);
        const Vec3 moved = t.Position() - pinned;
        // fabs makes the reversing car count by how fast it goes, whichever sign its speed has.
        EXPECT_GT(std::fabs(car->SpeedKmh()), 10) << "free and driving";
        if (c.throttle < 0) {
            EXPECT_LT(moved.z, -8) << "backed away from the wall";
        } else {
            // steer is -1 or 1 here, so a move of -6 m in x when steering left counts as 6.
            EXPECT_GT(moved.x * c.steer, 5) << "turned off the wall the way it was steered";
        }
    }
}
