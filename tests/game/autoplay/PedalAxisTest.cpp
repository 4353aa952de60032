/*
 * Sets the input axes and keys by hand, runs frames, and reads the effect on a car carrying
 * KeyboardDriving. The first test checks the steering and throttle that arrive at the car, the
 * second how its speed responds over time.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "support/EngineTest.h"

// The controller axes the built-in driver drives with reach the car as a player's stick and
// pedal do: "Horizontal" steers, "Vertical" is the throttle, whose negative side brakes while
// the car rolls forward and reverses once it stands.
namespace {

using engine::Input;

class PedalAxisTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* taxi = NewScene().CreateObject("Taxi");
        car = taxi->AddComponent<platform::CarController>();
        taxi->AddComponent<platform::KeyboardDriving>();
        RunFrames(1);
    }
    void TearDown() override {
        // Axes and keys are global, so one left set would drive the next test's car.
        Input::Reset();
        EngineTest::TearDown();
    }
    platform::CarController* car = nullptr;
};

TEST_F(PedalAxisTest, AxesSetTheCarsInputsAndAddToTheKeys) {
    struct Case {
        const char* name;
        float stick, pedal;
        const char* key;  // held as well, or null
        float steer, throttle;
    };
    // Stick and key are added and the sum is held to full: 0.5 with Up gives 1.5, cut to 1, while
    // -1 with Up cancels to 0.
    const Case cases[] = {
        {"half throttle", 0, 0.5f, nullptr, 0, 0.5f},
        {"pedal back", 0, -1, nullptr, 0, -1},
        {"steer and throttle", -0.25f, 0.75f, nullptr, -0.25f, 0.75f},
        {"pedal and Up never pass full", 0, 0.5f, "Up", 0, 1},
        {"pedal back against Up", 0, -1, "Up", 0, 0},
    };
    for (const Case& c : cases) {
        Input::SetAxis("Horizontal", c.stick);
        Input::SetAxis("Vertical", c.pedal);
        if (c.key) Input::SetKey(c.key, true);
        RunFrames(1);
        EXPECT_FLOAT_EQ(car->SteerInput(), c.steer) << c.name;
        EXPECT_FLOAT_EQ(car->Throttle(), c.throttle) << c.name;
        // Everything is released and a frame run, so each case starts from neutral inputs.
        if (c.key) Input::SetKey(c.key, false);
        Input::SetAxis("Horizontal", 0);
        Input::SetAxis("Vertical", 0);
        RunFrames(1);
        EXPECT_EQ(car->Throttle(), 0) << c.name << ": letting go leaves the car coasting";
    }
}

TEST_F(PedalAxisTest, ThePedalBackBrakesARollingCarThenReverses) {
    Input::SetAxis("Vertical", 1);
    RunGameSeconds(2);
    const float rolling = car->SpeedKmh();
    ASSERT_GT(rolling, 10);
    Input::SetAxis("Vertical", -1);
    // Half a second is short enough for the car to be still rolling forward; the four seconds
    // below cover the rest of the braking and the start in reverse, where the speed turns
    // negative.
    RunGameSeconds(0.5);
    EXPECT_LT(car->SpeedKmh(), rolling) << "it brakes first";
    EXPECT_GT(car->SpeedKmh(), 0);
    RunGameSeconds(4);
    EXPECT_LT(car->SpeedKmh(), -1) << "and backs up once stopped";
}

}  // namespace
