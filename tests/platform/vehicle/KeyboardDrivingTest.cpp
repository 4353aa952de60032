/*
 * Checks how held keys, device tilt and the on-screen wheel turn into the car's steering, throttle
 * and brake. A test sets the input state, runs a frame so the driving component can pass it on,
 * and then reads the car. The steering choice, its sensitivity and the input state are static and
 * outlive the scene.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "support/EngineTest.h"

using engine::Input;

namespace {

class KeyboardDrivingTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& scene = NewScene();
        engine::GameObject* taxi = scene.CreateObject("Taxi");
        car = taxi->AddComponent<platform::CarController>();
        taxi->AddComponent<platform::KeyboardDriving>();
        camera = scene.CreateObject("Camera")->AddComponent<platform::FollowCamera>();
        RunFrames(1);
    }
    void TearDown() override {
        // Put back by hand, or a test that picks tilt or another sensitivity would change how the
        // next one steers.
        platform::KeyboardDriving::SetSteering(platform::KeyboardDriving::Steering::Buttons);
        platform::CarController::SetSteeringSensitivity(1);
        Input::Reset();
        EngineTest::TearDown();
    }
    // An accelerometer reading as the window gets it: through SDL's event and our handling.
    static void Tilt(engine::SdlInput& input, float alongLongSide) {
        // Zeroed first, so the event carries only the fields set here. Between calls just data[1]
        // changes, and the reading stays in force until the next one.
        SDL_Event e{};
        e.type = SDL_SENSORUPDATE;
        e.sensor.which = -1;
        e.sensor.data[0] = 9.0f;
        e.sensor.data[1] = alongLongSide;
        engine::SdlInput::Frame frame;
        input.Handle(e, frame);
    }
    platform::CarController* car = nullptr;
    platform::FollowCamera* camera = nullptr;
};

TEST_F(KeyboardDrivingTest, HeldKeysDriveTheCarAndLettingGoStopsIt) {
    struct Case {
        const char* key;
        float steer, throttle, brake;
    };
    // Steering and throttle each answer to an arrow key and a letter; the brake has Space alone.
    const Case cases[] = {{"Up", 0, 1, 0},     {"W", 0, 1, 0},     {"Down", 0, -1, 0}, {"S", 0, -1, 0},
                          {"Left", -1, 0, 0},  {"A", -1, 0, 0},    {"Right", 1, 0, 0}, {"D", 1, 0, 0},
                          {"Space", 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Input::SetKey(c.key, true);
        RunFrames(1);
        EXPECT_EQ(car->SteerInput(), c.steer);
        EXPECT_EQ(car->Throttle(), c.throttle);
        EXPECT_EQ(car->Brake(), c.brake);
        Input::SetKey(c.key, false);
        // The frame after the release must bring the controls back to zero, which also gives the
        // next key a clean start.
        RunFrames(1);
        EXPECT_EQ(car->Throttle(), 0);
        EXPECT_EQ(car->SteerInput(), 0);
    }
}

TEST_F(KeyboardDrivingTest, WithNoKeyHeldOtherInputIsLeftAlone) {
    car->SetInput(0.5f, 1, 0);  // the HUD's touch pedals, say
    // Several frames, so a component that wrote zeros whenever no key is down would be caught.
    // Zeros belong to the moment of letting go, not to idle frames.
    RunFrames(5);
    EXPECT_EQ(car->Throttle(), 1);
    EXPECT_EQ(car->SteerInput(), 0.5f);
}

TEST_F(KeyboardDrivingTest, CStepsTheFollowCamera) {
    // Held for one frame and then released, the key must count as a single step from the starting
    // third-person view.
    Input::SetKey("C", true);
    RunFrames(1);
    Input::SetKey("C", false);
    RunFrames(1);
    EXPECT_EQ(camera->Mode(), platform::CameraMode::FirstPerson);
}

TEST_F(KeyboardDrivingTest, WithTiltSteeringTheAccelerometerTurnsTheCarAndThePedalsKeepTheirHold) {
    using Steering = platform::KeyboardDriving::Steering;
    engine::SdlInput input;
    car->SetInput(0, 1, 0);  // the HUD's gas pedal, held
    Tilt(input, 2.0f);
    RunFrames(1);
    EXPECT_EQ(car->SteerInput(), 0) << "on-screen buttons: tilting does nothing";

    // The reading of 2 sent earlier still stands; only the choice changes, and steering must start
    // without a new event.
    platform::KeyboardDriving::SetSteering(Steering::Tilt);
    RunFrames(1);
    const float halfRight = car->SteerInput();
    // A loose range, so the tilt scale can be tuned; the value itself is kept for the sensitivity
    // check below.
    EXPECT_GT(halfRight, 0.3f);
    EXPECT_LT(halfRight, 0.7f);
    EXPECT_EQ(car->Throttle(), 1);
    Tilt(input, -9.0f);
    RunFrames(1);
    EXPECT_EQ(car->SteerInput(), -1) << "tilted far to the left: full lock";

    // The car turns the way it is tilted.
    Tilt(input, 4.0f);
    RunGameSeconds(2);
    EXPECT_GT(car->GetTransform().Forward().x, 0.05f) << "turned right";

    platform::CarController::SetSteeringSensitivity(0.5f);
    // The same reading that gave halfRight, so at sensitivity 0.5 exactly half of it is due: 0.5
    // would become 0.25.
    Tilt(input, 2.0f);
    RunFrames(1);
    EXPECT_NEAR(car->SteerInput(), halfRight * 0.5f, 1e-5f) << "the sensitivity scales the lock asked for";
}

// Each steering choice hears only its own hands-free input: the tilt, the HUD's wheel, or neither.
TEST_F(KeyboardDrivingTest, EachSteeringChoiceSteersByItsOwnAxis) {
    using Steering = platform::KeyboardDriving::Steering;
    const struct {
        Steering steering;
        float steer;
    } cases[] = {{Steering::Buttons, 0}, {Steering::Tilt, -0.4f}, {Steering::Wheel, 0.6f}};
    car->SetInput(0, 1, 0);  // the HUD's gas pedal, held
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.steering));
        platform::KeyboardDriving::SetSteering(c.steering);
        // Both axes are set in every pass, with opposite signs, so steering by the wrong one
        // cannot give the expected value.
        Input::SetAxis("Tilt", -0.4f);
        Input::SetAxis("Wheel", 0.6f);
        // The pass before left this at 1.5.
        platform::CarController::SetSteeringSensitivity(1);
        RunFrames(1);
        EXPECT_NEAR(car->SteerInput(), c.steer, 1e-5f);
        EXPECT_EQ(car->Throttle(), 1);
        // The products, -0.6 and 0.9, stay short of full lock, so clamping cannot hide a wrong
        // scale.
        platform::CarController::SetSteeringSensitivity(1.5f);
        RunFrames(1);
        EXPECT_NEAR(car->SteerInput(), c.steer * 1.5f, 1e-5f) << "under the player's sensitivity";
    }
}

}  // namespace
