/*
 * Drives CarController through SetInput and watches speed, gear, sounds, pose and ground contact.
 * A car without a body is moved by the controller through its transform; with a dynamic body the
 * controller steers the body's velocity and physics adds gravity and collisions. Speed is signed
 * and in km/h, and gear, revs and engine sounds follow from it and the throttle. Results show up
 * after frames have run, except for input, reset and the wheel's position, which can be read at
 * once. Physics bodies need a step before they exist.
 */
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;
using platform::CarController;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CarControllerTest : public support::EngineTest {
protected:
    // The bare car has no collider or body; tests that need physics add them afterwards.
    CarController* AddCar(const Vec3& position = {}, const Vec3& euler = {}) {
        engine::GameObject* object = Current().CreateObject("Car");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        return object->AddComponent<CarController>();
    }
    // A wheel where a rear-left wheel sits, its centre one wheel radius above the car's floor.
    engine::GameObject* AddRearLeftWheel(CarController* car) {
        engine::GameObject* wheel = Current().CreateObject("RearLeft", car->GetGameObject());
        // The wheel is a child of the car, so its world position follows the car's position and
        // heading.
        wheel->GetTransform().SetLocalPosition({-0.8f, car->wheelRadius, -1.3f});
        car->rearLeftWheel.Reset(wheel);
        return wheel;
    }
    // A static slab whose top face is the plane y = 0.
    void AddGround() {
        engine::GameObject* ground = Current().CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    }
};

TEST_F(CarControllerTest, SteeringTurnsTheCarTheWayItsSignSays) {
    struct Case { float steer; int side; };  // side: -1 left, 0 straight on, +1 right
    for (Case c : {Case{-1, -1}, Case{-0.3f, -1}, Case{0, 0}, Case{0.3f, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.steer);
        // A fresh scene for each case, so no car inherits position or speed from the one before.
        NewScene();
        CarController* car = AddCar();  // heading +z, right is +x
        car->SetInput(c.steer, 1, 0);
        RunGameSeconds(2);

        // Values already in range come back exactly as they went in, so an exact comparison is
        // right here.
        EXPECT_EQ(car->SteerInput(), c.steer);
        const Vec3 position = car->GetTransform().Position();
        const Vec3 forward = car->GetTransform().Forward();
        EXPECT_GT(position.z, 3) << "the car drove forwards";
        if (c.side == 0) {
            EXPECT_NEAR(position.x, 0, 1e-4f);
            EXPECT_NEAR(forward.x, 0, 1e-4f);
        } else {
            // For a turning car both position and heading are checked: a car that slid sideways
            // without turning, or turned without following its nose, would pass one of them.
            EXPECT_EQ(std::signbit(position.x), c.side < 0) << "moved to the wrong side: x = " << position.x;
            EXPECT_EQ(std::signbit(forward.x), c.side < 0) << "turned the wrong way";
        }
        EXPECT_NEAR(position.y, 0, 1e-5f) << "the drive stays on the ground plane";
    }
}

TEST_F(CarControllerTest, InputsAreClampedAndIgnoredWhileTheDriverHasNoControl) {
    NewScene();
    CarController* car = AddCar();
    // Steering is limited to -1..1, so -3 becomes -1, while the brake runs from 0 to 1: 5 becomes
    // 1 and the -1 below becomes 0.
    car->SetInput(-3, 2, 5);
    EXPECT_EQ(car->SteerInput(), -1);
    EXPECT_EQ(car->Throttle(), 1);
    EXPECT_EQ(car->Brake(), 1);
    // NaN fails every comparison and can slip through a plain clamp, then spread into speed and
    // position. It has to read as no steering.
    car->SetInput(std::numeric_limits<float>::quiet_NaN(), 0.5f, -1);
    EXPECT_EQ(car->SteerInput(), 0);
    EXPECT_EQ(car->Brake(), 0);

    car->SetInput(-1, 1, 0);
    // Locking the car hides the input but does not erase it: the getter reads 0 and the car stands
    // still, yet the stored values remain.
    car->canControl = false;
    EXPECT_EQ(car->SteerInput(), 0) << "the driver figure must not steer a locked car";
    RunGameSeconds(1);
    EXPECT_EQ(car->SpeedKmh(), 0);
    ExpectNear(car->GetTransform().Position(), {});

    // No new SetInput here, so the car can only move off on the input given before the lock.
    car->canControl = true;
    RunGameSeconds(1);
    EXPECT_GT(car->SpeedKmh(), 5) << "held input acts once control returns";
}

TEST_F(CarControllerTest, GearboxShiftsUpThroughItsBandsAndFlagsEachChangeBriefly) {
    NewScene();
    CarController* car = AddCar();
    car->gearCount = 4;
    EXPECT_EQ(car->Gear(), 1);
    EXPECT_FALSE(car->IsChangingGear());

    car->SetInput(0, 1, 0);
    int gear = 1;
    int changes = 0;
    // At most 30 s of frames, so a gearbox that never shifts fails the count below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 30 && gear < car->gearCount; ++frame) {
        // Flag and revs are read before the frame, because the frame that shifts changes both.
        const bool flaggedBefore = car->IsChangingGear();
        const float rpmBefore = car->EngineRpm();
        RunFrames(1);
        // Frames without a shift have nothing to check; the rest of the body runs once per gear
        // change.
        if (car->Gear() == gear) continue;
        SCOPED_TRACE(car->Gear());
        EXPECT_EQ(car->Gear(), gear + 1) << "one gear at a time, upwards";
        EXPECT_TRUE(car->IsChangingGear());
        EXPECT_FALSE(flaggedBefore) << "the previous change's flag had long cleared";
        EXPECT_LT(car->EngineRpm(), rpmBefore) << "a longer gear turns the engine slower";
        // Each gear covers an equal share of the top speed. With a maxSpeed of 120 and four gears
        // the shifts come at about 30, 60 and 90 km/h; the margin of 2 allows for the speed gained
        // within a frame.
        EXPECT_NEAR(car->SpeedKmh(), car->maxSpeed / car->gearCount * gear, 2) << "shifts at the top of a band";
        gear = car->Gear();
        ++changes;
    }
    // Starting in gear 1, four gears take three shifts.
    EXPECT_EQ(changes, car->gearCount - 1);

    // Waits out the time that the flag stays up, plus a few frames of slack.
    RunGameSeconds(CarController::kGearChangeSeconds + 0.05);
    EXPECT_FALSE(car->IsChangingGear()) << "no change under way in the top gear";
    RunGameSeconds(20);
    EXPECT_EQ(car->Gear(), car->gearCount);
    EXPECT_NEAR(car->SpeedKmh(), car->maxSpeed, 0.01f) << "capped at maxSpeed";
    // The top gear's band ends at maxSpeed, so the engine reaches the redline just as the car
    // reaches its limit.
    EXPECT_NEAR(car->EngineRpm(), CarController::kRedlineRpm, 1);
}

TEST_F(CarControllerTest, TheEngineHumRisesWithTheRevs) {
    NewScene();
    CarController* car = AddCar();
    auto* hum = Current().CreateObject("Hum", car->GetGameObject())->AddComponent<engine::AudioSource>();
    // The source sits on a child object and is handed over by reference; the controller sets its
    // pitch while frames run.
    car->engineRunningSound.Reset(hum);
    RunFrames(2);
    EXPECT_NEAR(hum->pitch, CarController::kHumPitchIdle, 0.05f) << "idling";
    // Kept from idling, so the rise below is measured against the car's own starting pitch.
    float lastPitch = hum->pitch;
    car->SetInput(0, 1, 0);
    RunGameSeconds(1.5);
    EXPECT_GT(hum->pitch, lastPitch + 0.2f) << "revving in first gear";
    // The redline pitch is the ceiling, however hard the engine revs.
    EXPECT_LE(hum->pitch, CarController::kHumPitchRedline);
}

TEST_F(CarControllerTest, TheThrottleCrossfadesTheIdleAndLoadLayersAndBothRiseWithTheRevs) {
    NewScene();
    CarController* car = AddCar();
    auto* load = Current().CreateObject("Load", car->GetGameObject())->AddComponent<engine::AudioSource>();
    auto* idle = Current().CreateObject("Idle", car->GetGameObject())->AddComponent<engine::AudioSource>();
    car->engineRunningSound.Reset(load);
    // Having an idle source as well turns the single hum into two layers, whose gains the throttle
    // shifts between.
    car->idleSound.Reset(idle);
    RunGameSeconds(0.5);
    EXPECT_LT(load->gain, 0.2f) << "idling: mostly the idle layer";
    EXPECT_GT(idle->gain, 0.8f);
    EXPECT_NEAR(idle->pitch, 1.0f, 0.05f);
    car->SetInput(0, 1, 0);
    RunGameSeconds(1.0);
    EXPECT_GT(load->gain, 0.9f) << "full throttle: the load layer";
    EXPECT_LT(idle->gain, 0.3f);
    EXPECT_GT(idle->pitch, 1.2f);
    // The gain under load, taken before the pedal is released, is the base for the check on a
    // smooth fade.
    const float revvedGain = load->gain;
    car->SetInput(0, 0, 0);  // off the pedal: it eases back, no jump
    // One frame may take off less than 0.2, while a full second has to bring the gain below 0.5.
    // Together they demand a fade that is gradual and still gets there.
    RunFrames(1);
    EXPECT_GT(load->gain, revvedGain - 0.2f);
    RunGameSeconds(1.0);
    EXPECT_LT(load->gain, 0.5f);
}

// The player's taxi is a copy of a template: the copy must rev its own sources, which sit on
// children that are copied after the car itself.
TEST_F(CarControllerTest, ACopiedCarFeedsItsOwnCopiedSounds) {
    NewScene();
    CarController* car = AddCar();
    auto* hum = Current().CreateObject("Hum", car->GetGameObject())->AddComponent<engine::AudioSource>();
    car->engineRunningSound.Reset(hum);
    // Both sound references point at the same source, so one child is enough to check that each of
    // them is redirected.
    car->squealSound.Reset(hum);
    engine::GameObject* copy = engine::GameObject::Instantiate(car->GetGameObject(), Vec3{5, 0, 0}, engine::Quat::Identity());
    auto* copiedCar = copy->GetComponent<CarController>();
    // The hum is the only child, so it is child 0 of the copy too. A reference still aimed at the
    // template would give a different pointer.
    auto* copiedHum = copy->GetChild(0)->GetComponent<engine::AudioSource>();
    EXPECT_EQ(copiedCar->engineRunningSound.Get(), copiedHum);
    EXPECT_EQ(copiedCar->squealSound.Get(), copiedHum);
}

TEST_F(CarControllerTest, TheTyresSquealUnderTheHandBrakeAtSpeedOnly) {
    NewScene();
    CarController* car = AddCar();
    auto* squeal = Current().CreateObject("Squeal", car->GetGameObject())->AddComponent<engine::AudioSource>();
    car->squealSound.Reset(squeal);
    // Full brake at a standstill: the brake alone must not make a sound, since nothing slides.
    car->SetInput(0, 0, 1);
    RunGameSeconds(0.5);
    EXPECT_EQ(squeal->gain, 0.0f) << "standing still";
    car->SetInput(0, 1, 0);
    RunGameSeconds(3);
    EXPECT_EQ(squeal->gain, 0.0f) << "driving straight";
    car->SetInput(0, 0, 1);
    // Measured soon after braking starts, because the squeal depends on speed and the brake takes
    // that away.
    RunGameSeconds(0.2);
    EXPECT_GT(squeal->gain, 0.3f) << "hand brake at " << car->SpeedKmh() << " km/h";
}

TEST_F(CarControllerTest, RollingBackwardsSelectsReverseUpToAQuarterOfTopSpeed) {
    NewScene();
    CarController* car = AddCar();
    car->SetInput(0, -1, 0);
    // A short run, so the brief flag of the change into reverse is still up when it is checked.
    RunGameSeconds(0.25);
    EXPECT_EQ(car->Gear(), -1);
    EXPECT_TRUE(car->IsChangingGear());
    RunGameSeconds(15);
    // Reverse speed is negative. With a maxSpeed of 120 the limit would be -30 km/h.
    EXPECT_NEAR(car->SpeedKmh(), -car->maxSpeed / 4, 0.01f);
    EXPECT_LT(car->GetTransform().Position().z, -10);

    // The brake has to end at exactly zero from the negative side as well; a fixed step that
    // overshot would roll the car forwards.
    car->SetInput(0, 0, 1);
    RunGameSeconds(3);
    EXPECT_EQ(car->SpeedKmh(), 0) << "the brakes stop the car, they do not drive it forwards";
    EXPECT_EQ(car->Gear(), -1) << "reverse stays in until it rolls forwards";
}

TEST_F(CarControllerTest, ResetStandsTheCarUprightKeepsItsHeadingAndLiftsIt) {
    struct Case { Vec3 euler; float headingDeg; const char* what; };
    // On its nose or tail the car's forward axis is vertical and has no heading of its own, so the
    // reset has to find one another way; the expected 30 and 200 are the headings the car was
    // placed with.
    for (Case c : {Case{{25, 70, 160}, 70, "tilted and on its roof"}, Case{{90, 30, 0}, 30, "on its nose"},
                   Case{{-90, 200, 0}, 200, "on its tail"}, Case{{0, 315, 0}, 315, "already upright"}}) {
        SCOPED_TRACE(c.what);
        NewScene();
        CarController* car = AddCar({3, 1, 4}, c.euler);
        car->SetInput(0, 1, 0);
        RunGameSeconds(1);
        // Without some speed here, the check for zero after the reset would prove nothing.
        ASSERT_GT(car->SpeedKmh(), 5);
        // The transform is a live reference and will show the reset pose, while the position below
        // is a copy from before it.
        const engine::Transform& t = car->GetTransform();
        const Vec3 before = t.Position();

        car->ResetVehicle();

        ExpectNear(t.Position(), before + Vec3{0, CarController::kResetLift, 0});
        ExpectNear(t.Up(), Vec3::Up());
        const Vec3 heading = t.Forward();
        // Heading is measured from +z towards +x, hence atan2(x, z). It comes out between -180 and
        // 180.
        const float yaw = std::atan2(heading.x, heading.z) / kDegToRad;
        // The remainder removes whole turns: a heading of 315 reads as -45, and -45 - 315 = -360
        // leaves 0.
        EXPECT_NEAR(std::remainder(yaw - c.headingDeg, 360.0f), 0, 0.01f) << "yaw " << yaw;
        EXPECT_EQ(car->SpeedKmh(), 0);
    }
}

TEST_F(CarControllerTest, ResetStopsAPhysicsBodyToo) {
    NewScene();
    CarController* car = AddCar({0, 5, 0});
    car->GetGameObject()->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4};
    auto* body = car->GetGameObject()->AddComponent<engine::Rigidbody>();
    // Without gravity, the body would have no reason to move after the reset except leftover
    // speed.
    body->useGravity = false;
    // The body has to exist in the physics world before it is given velocities.
    RunFrames(2);
    body->SetVelocity({3, -4, 5});
    body->SetAngularVelocity({0, 2, 1});
    const Vec3 before = car->GetTransform().Position();

    car->ResetVehicle();
    // Three more frames let leftover velocity show, or an old physics pose overwrite the lifted
    // one.
    RunFrames(3);

    ExpectNear(body->Velocity(), {});
    ExpectNear(body->AngularVelocity(), {});
    ExpectNear(car->GetTransform().Position(), before + Vec3{0, CarController::kResetLift, 0});
}

// The player's taxi: a dynamic body whose box stands on the car's floor, as in the vehicle prefab.
engine::Rigidbody* AddDynamicBody(CarController* car) {
    auto* box = car->GetGameObject()->AddComponent<engine::BoxCollider>();
    // The centre is half the height, so the box reaches from y = 0 to 1.4 in the car's own space
    // and the car's origin rests on the road.
    box->center = {0, 0.7f, 0};
    box->size = {1.8f, 1.4f, 4};
    auto* body = car->GetGameObject()->AddComponent<engine::Rigidbody>();
    body->mass = car->mass;
    return body;
}

TEST_F(CarControllerTest, ADynamicBodyIsDrivenAlongTheHeadingWithGravityLeftToPhysics) {
    struct Case { float steer; int side; };
    for (Case c : {Case{0, 0}, Case{0.4f, 1}, Case{-0.4f, -1}}) {
        SCOPED_TRACE(c.steer);
        NewScene();
        AddGround();
        CarController* car = AddCar({0, 1.5f, 0});  // dropped onto the road
        engine::Rigidbody* body = AddDynamicBody(car);
        // Time to fall and settle before the pedal is pressed, so the height check sees just the
        // landing.
        RunGameSeconds(1);
        EXPECT_NEAR(car->GetTransform().Position().y, 0, 0.06f) << "gravity set the car down";

        car->SetInput(c.steer, 1, 0);
        RunGameSeconds(2);
        const engine::Transform& t = car->GetTransform();
        // The turning cases also have to get 3 m forward in z, so the steering is mild enough not
        // to bring them round.
        EXPECT_GT(t.Position().z, 3) << "the body drove forwards";
        EXPECT_NEAR(t.Position().y, 0, 0.06f) << "and stayed on the road";
        EXPECT_GT(t.Up().y, 0.99f) << "upright";
        // The dot product picks the part of the velocity along the car's nose, with its sign, and
        // 3.6 turns m/s into km/h. It shows that the controller's speed and the body's real speed
        // agree.
        EXPECT_NEAR(body->Velocity().Dot(t.Forward()) * 3.6f, car->SpeedKmh(), 2) << "the body moves at the car's speed";
        if (c.side == 0)
            EXPECT_NEAR(t.Position().x, 0, 0.05f);
        else
            EXPECT_EQ(std::signbit(t.Forward().x), c.side < 0) << "turned the wrong way";
    }
}

TEST_F(CarControllerTest, ACarHeldBackByAWallLosesTheSpeedItCouldNotMake) {
    NewScene();
    AddGround();
    engine::GameObject* wall = Current().CreateObject("Wall");
    // The wall is 1 m thick, so its near face is at z = 11.5. The car's box reaches 2 m ahead of
    // its centre, which puts the centre near 9.5 when they touch.
    wall->GetTransform().SetPosition({0, 1, 12});
    wall->AddComponent<engine::BoxCollider>()->size = {20, 2, 1};
    CarController* car = AddCar({0, 0.02f, 0});
    AddDynamicBody(car);
    car->SetInput(0, 1, 0);
    RunGameSeconds(6);

    EXPECT_GT(car->GetTransform().Position().z, 7) << "the car drove up to the wall";
    EXPECT_LT(car->GetTransform().Position().z, 12) << "the wall stopped the car";
    // The controller has to take over the speed the body really made. If it kept adding throttle,
    // it would show a high speed while standing still.
    EXPECT_LT(std::fabs(car->SpeedKmh()), 10) << "pushing at a wall is not driving fast";
    // Any speed stored up against the wall would have to be worked off first, and the car would
    // still not be reversing after these two seconds.
    car->SetInput(0, -1, 0);
    RunGameSeconds(2);
    EXPECT_LT(car->SpeedKmh(), 0) << "reverse takes over at once";
}

TEST_F(CarControllerTest, AKinematicBodyIsMovedWithItsObjectAsBefore) {
    NewScene();
    CarController* car = AddCar();
    car->GetGameObject()->AddComponent<engine::BoxCollider>();
    // A kinematic body is not moved by forces, so the car drives as it does without a body and
    // keeps its height although there is no ground.
    car->GetGameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
    car->SetInput(0, 1, 0);
    RunGameSeconds(2);
    EXPECT_GT(car->GetTransform().Position().z, 3);
    EXPECT_NEAR(car->GetTransform().Position().y, 0, 1e-5f);
}

TEST_F(CarControllerTest, GroundContactIsAFiveCentimetreBandOverTheGroundBelow) {
    // roof: the top of the car's own chassis box, from its floor up (0: the car has no body).
    // A low roof lies under the ground ray's start, so the ray meets the car before the road.
    struct Case { float carY; float roof; bool grounded; };
    // 4 cm above or below the road still counts as contact, 20 cm does not. In the cases with a
    // roof the answer must come from the road: at 1 m up the car's own box is the nearest thing
    // below the ray, yet the car is in the air.
    for (Case c : {Case{0, 0, true}, Case{0.04f, 0, true}, Case{-0.04f, 0, true}, Case{0.2f, 0, false},
                   Case{3, 0, false}, Case{0, 1.4f, true}, Case{0, 0.6f, true}, Case{0.03f, 0.6f, true},
                   Case{1, 0.6f, false}}) {
        SCOPED_TRACE(testing::Message() << "car y " << c.carY << ", roof " << c.roof);
        NewScene();
        AddGround();
        // Off the origin and turned by 40 degrees, so the wheel's world position differs from its
        // local one and the last check means something.
        CarController* car = AddCar({2, c.carY, -3}, {0, 40, 0});
        engine::GameObject* wheel = AddRearLeftWheel(car);
        if (c.roof > 0) {
            auto* box = car->GetGameObject()->AddComponent<engine::BoxCollider>();
            box->center = {0, c.roof / 2, 0};
            box->size = {1.8f, c.roof, 4};
            // Kinematic, so the car stays at the height under test instead of falling onto the
            // road.
            car->GetGameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
        }
        RunFrames(2);  // bodies are built on the next physics step

        EXPECT_EQ(car->IsGrounded(), c.grounded);
        EXPECT_EQ(car->RearLeftWheelGrounded(), c.grounded);
        ExpectNear(car->RearLeftWheelPosition(), wheel->GetTransform().Position());
    }
}

TEST_F(CarControllerTest, WithoutAPhysicsWorldTheCarAlwaysCountsAsGrounded) {
    NewScene();
    // At a height of 100 with no collider in the scene there is nothing to measure against, and
    // the answer is yes for car and wheel alike.
    CarController* car = AddCar({0, 100, 0});
    RunFrames(1);
    EXPECT_TRUE(car->IsGrounded());
    EXPECT_TRUE(car->RearLeftWheelGrounded());
}

TEST_F(CarControllerTest, AMissingWheelFallsBackOnTheCarAndSaysSoOnce) {
    NewScene();
    CarController* car = AddCar({1, 2, 3});
    // Without a wheel the car's own position stands in for it.
    ExpectNear(car->RearLeftWheelPosition(), {1, 2, 3});
    car->RearLeftWheelPosition();
    // The third query that needs the wheel; the error line still appears once, not once per call.
    car->RearLeftWheelGrounded();
    EXPECT_EQ(engine::DebugLog::Count("has no rearLeftWheel", engine::LogLevel::Error), 1u);
}

TEST_F(CarControllerTest, SceneFilesNameTheSoundsAndTheWheel) {
    // The paths in the component are relative to the car, so "Sounds/Start" is what the scene
    // calls "Car/Sounds/Start". engineRunningSound is left out on purpose to cover an absent
    // source.
    LoadScene("Garage", R"({"name": "Garage", "objects": [
        {"name": "Car", "components": [{"type": "CarController", "maxSpeed": 120, "gearCount": 6,
            "engineStartSound": "Sounds/Start", "engineOffSound": "Sounds/Off", "idleSound": "Sounds/Idle",
            "rearLeftWheel": "Wheels/RearLeft"}],
         "children": [
            {"name": "Sounds", "children": [
                {"name": "Start", "components": [{"type": "AudioSource", "clip": "start", "playOnAwake": false}]},
                {"name": "Off", "components": [{"type": "AudioSource", "clip": "off", "playOnAwake": false}]},
                {"name": "Idle", "components": [{"type": "AudioSource", "clip": "idle", "playOnAwake": false}]}]},
            {"name": "Wheels", "children": [{"name": "RearLeft", "position": [-0.8, 0.35, -1.3]}]}]}]})");
    auto* car = Current().Find("Car")->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->maxSpeed, 120);
    EXPECT_EQ(car->gearCount, 6);

    // The caller owns the array and the car fills it, with one slot for each sound constant.
    CarController::EngineSounds sounds{};
    car->EngineSoundSources(sounds);
    auto source = [&](const char* path) { return Current().Find(path)->GetComponent<engine::AudioSource>(); };
    EXPECT_EQ(sounds[CarController::kEngineStart], source("Car/Sounds/Start"));
    EXPECT_EQ(sounds[CarController::kEngineRunning], nullptr) << "an absent source stays empty";
    EXPECT_EQ(sounds[CarController::kEngineOff], source("Car/Sounds/Off"));
    EXPECT_EQ(sounds[CarController::kIdle], source("Car/Sounds/Idle"));
    // The car stands at the origin without rotation, so the wheel's world position equals the
    // local one in the scene text.
    ExpectNear(car->RearLeftWheelPosition(), {-0.8f, 0.35f, -1.3f});

    engine::GameObject::Destroy(Current().Find("Car/Sounds/Idle"));
    RunFrames(1);
    // The array still holds the pointer from the first call, so an absent source has to be written
    // as null and not skipped, or the old pointer would dangle.
    car->EngineSoundSources(sounds);
    EXPECT_EQ(sounds[CarController::kIdle], nullptr) << "a destroyed source reads as absent";
}

}  // namespace
