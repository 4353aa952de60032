#include <gtest/gtest.h>

#include "engine/input/Input.h"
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
    platform::CarController* car = nullptr;
    platform::FollowCamera* camera = nullptr;
};

TEST_F(KeyboardDrivingTest, HeldKeysDriveTheCarAndLettingGoStopsIt) {
    struct Case {
        const char* key;
        float steer, throttle, brake;
    };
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
        RunFrames(1);
        EXPECT_EQ(car->Throttle(), 0);
        EXPECT_EQ(car->SteerInput(), 0);
    }
}

TEST_F(KeyboardDrivingTest, WithNoKeyHeldOtherInputIsLeftAlone) {
    car->SetInput(0.5f, 1, 0);  // the HUD's touch pedals, say
    RunFrames(5);
    EXPECT_EQ(car->Throttle(), 1);
    EXPECT_EQ(car->SteerInput(), 0.5f);
}

TEST_F(KeyboardDrivingTest, CStepsTheFollowCamera) {
    Input::SetKey("C", true);
    RunFrames(1);
    Input::SetKey("C", false);
    RunFrames(1);
    EXPECT_EQ(camera->Mode(), platform::CameraMode::FirstPerson);
}

}  // namespace
