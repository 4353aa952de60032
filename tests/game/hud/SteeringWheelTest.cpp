/*
 * Steers the on-screen wheel with simulated touches and checks its angle, the input axis it feeds
 * and the turned picture. A touch is set, a frame runs so the wheel sees it, and then the frame's
 * touch state is ended. Touches, axis and input gate are static state, so the fixture clears them
 * on the way out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/input/TouchInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "game/hud/SteeringWheel.h"
#include "support/EngineTest.h"

using engine::Vec2;

namespace {

// A 200-unit wheel in the middle of a 1280 x 720 screen (one pixel a unit), turned by one finger.
class SteeringWheelTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::TouchInput::Reset();
        auto& scene = LoadScene("Hud", R"({"name": "Hud", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Wheel", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 200]},
                {"type": "Image"}, {"type": "SteeringWheel", "maxAngle": 135, "returnSpeed": 540}]}
            ]}]})");
        wheelObject = scene.Find("Canvas/Wheel");
        wheel = wheelObject->GetComponent<game::SteeringWheel>();
        RunFrames(1);
    }
    void TearDown() override {
        engine::TouchInput::Reset();
        engine::Input::Reset();
        engine::InputGate::Reset();
        EngineTest::TearDown();
    }
    void Frame() {
        RunFrames(1);
        engine::TouchInput::EndFrame();
    }
    // A finger from one point to the next of `path` (units from the wheel's centre), a frame each;
    // still down at the end.
    void Drag(const std::vector<Vec2>& path) {
        // Needs at least one point in path.
        engine::TouchInput::Down(1, At(path.front()));
        Frame();
        for (size_t i = 1; i < path.size(); ++i) {
            engine::TouchInput::Move(1, At(path[i]));
            Frame();
        }
    }
    void Lift(Vec2 where) {
        engine::TouchInput::Up(1, At(where));
        Frame();
    }
    // Offsets have y pointing up, so {0, 80} is above the centre and becomes 640, 440.
    static Vec2 At(Vec2 offset) { return {640 + offset.x, 360 + offset.y}; }

    engine::GameObject* wheelObject = nullptr;
    game::SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, TheFingersTurnAboutTheCentreTurnsTheWheelAndTheAxis) {
    const struct {
        const char* what;
        std::vector<Vec2> path;
        // Clockwise is positive. The third path goes 270 degrees round and stops at maxAngle; the
        // last two start 2.8 units from the centre and 150 units away, beyond the wheel's half
        // width of 100.
        float angle;
    } cases[] = {
        {"a quarter turn clockwise, from the top to the right", {{0, 80}, {57, 57}, {80, 0}}, 90},
        {"a quarter turn the other way", {{0, 80}, {-57, 57}, {-80, 0}}, -90},
        {"round past full lock stops there", {{0, 80}, {80, 0}, {0, -80}, {-80, 0}}, 135},
        {"a finger on the very middle holds nothing", {{2, 2}, {80, 0}}, 0},
        {"a finger beside the wheel holds nothing", {{0, 150}, {150, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(c.path);
        EXPECT_NEAR(wheel->Angle(), c.angle, 0.5f);
        // The axis is the share of full lock: 90 degrees gives 90 / 135, about 0.67.
        EXPECT_NEAR(engine::Input::GetAxis(game::SteeringWheel::kAxis), c.angle / 135.0f, 0.005f);
        EXPECT_NEAR(wheelObject->GetComponent<engine::Image>()->rotation, c.angle, 0.5f) << "drawn turned";
        Lift(c.path.back());
        // Even from 135 degrees the return takes 135 / 540 = 0.25 s, so a second leaves it at
        // exactly 0.
        RunGameSeconds(1);
        EXPECT_EQ(wheel->Angle(), 0) << "let go, it is back in the middle";
    }
}

TEST_F(SteeringWheelTest, LetGoItSwingsBackAtItsSpeed) {
    Drag({{0, 80}, {57, 57}, {80, 0}});
    Lift({80, 0});
    RunGameSeconds(0.1);
    // 0.1 s at 540 degrees a second takes off 54, leaving 36.
    EXPECT_NEAR(wheel->Angle(), 90 - 540 * 0.1, 1) << "on the way back";
}

TEST_F(SteeringWheelTest, AClosedInputGateLetsGoAndHidingTheWheelCentresIt) {
    Drag({{0, 80}, {57, 57}, {80, 0}});
    ASSERT_NEAR(wheel->Angle(), 90, 0.5f);
    int owner = 0;
    // The address of owner identifies who closed the gate; the same address opens it again.
    engine::InputGate::Close(&owner);  // a customer boarding, say
    RunGameSeconds(0.5);
    EXPECT_EQ(wheel->Angle(), 0);
    engine::InputGate::Open(&owner);
    engine::TouchInput::Move(1, At({0, -80}));
    Frame();
    EXPECT_EQ(wheel->Angle(), 0) << "the finger it let go does not steer again";
    Lift({0, -80});

    Drag({{0, 80}, {80, 0}});
    wheelObject->SetActive(false);
    // No frame has run since the wheel was hidden, so switching it off must itself clear the axis.
    EXPECT_EQ(engine::Input::GetAxis(game::SteeringWheel::kAxis), 0);
}

}  // namespace
