/*
 * Tests how touches reach buttons: which button lies under a point, when a tap counts as a press,
 * and which buttons are held while fingers rest on them. For each simulated frame the fixture
 * collects the scene's UI into a tree and passes that tree with a list of touches to the event
 * system. Taps are counted through onClick, while holding is read from the buttons. A last test
 * covers the touch list itself, which keeps its state between calls and is reset at both ends.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTree.h"
#include "support/EngineTest.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A 1280 x 720 screen: two pedals low on the right, a pause button top left, and a dialog that
// covers the pause button when shown (it catches touches but is no button itself).
class UiEventSystemTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Later siblings lie in front of earlier ones. Glow comes last and fills the screen, but
        // does not catch touches; Dialog fills it too and catches them once it is active. Icon has
        // no button of its own, so a touch on it belongs to Brake, its parent.
        auto& scene = LoadScene("Hud", R"({"name": "Hud", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Gas", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "anchoredPosition": [-20, 20], "sizeDelta": [120, 160]},
                {"type": "Image"}, {"type": "Button"}]},
              {"name": "Brake", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "anchoredPosition": [-160, 20], "sizeDelta": [120, 160]},
                {"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
              {"name": "Pause", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                 "anchoredPosition": [10, -10], "sizeDelta": [80, 80]},
                {"type": "Image"}, {"type": "Button"}]},
              {"name": "Dialog", "active": false, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "alpha": 0.5}]},
              {"name": "Glow", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "raycastTarget": false}]}
            ]}]})");
        gas = scene.Find("Canvas/Gas")->GetComponent<engine::Button>();
        brake = scene.Find("Canvas/Brake")->GetComponent<engine::Button>();
        pause = scene.Find("Canvas/Pause")->GetComponent<engine::Button>();
        gas->onClick.Subscribe([this] { ++gasTaps; });
        pause->onClick.Subscribe([this] { ++pauseTaps; });
    }

    // The tree is a snapshot, so it is collected before the touches are processed; otherwise
    // objects shown or hidden since the last frame would be judged by their old state.
    void Frame(std::vector<Touch> touches) {
        tree.Collect(Current());
        events.Process(tree, touches);
    }
    // The order is finger, current position, start position, phase. The finger is 1 throughout,
    // and the tests with two fingers spell their touches out.
    static Touch At(Vec2 p, TouchPhase phase, Vec2 start) { return {1, p, start, phase}; }

    // These points are the centres of the buttons, with the origin at the bottom left. Gas spans x
    // from 1280 - 20 - 120 = 1140 to 1260 and y from 20 to 180, which gives (1200, 100). Pause
    // spans x from 10 to 90 and y from 630 to 710, which gives (50, 670).
    static constexpr Vec2 kGas{1200, 100};
    static constexpr Vec2 kBrake{1060, 100};
    static constexpr Vec2 kPause{50, 670};
    static constexpr Vec2 kNowhere{640, 360};

    engine::UiTree tree;
    engine::UiEventSystem events;
    engine::Button* gas = nullptr;
    engine::Button* brake = nullptr;
    engine::Button* pause = nullptr;
    int gasTaps = 0, pauseTaps = 0;
};

TEST_F(UiEventSystemTest, ATouchFindsTheFrontMostButtonUnderIt) {
    tree.Collect(Current());
    EXPECT_EQ(engine::UiEventSystem::ButtonAt(tree, kGas), gas);
    EXPECT_EQ(engine::UiEventSystem::ButtonAt(tree, kBrake), brake) << "the icon inside reaches its button";
    EXPECT_EQ(engine::UiEventSystem::ButtonAt(tree, kPause), pause) << "an image that catches no touches lets them by";
    EXPECT_EQ(engine::UiEventSystem::ButtonAt(tree, kNowhere), nullptr);
    Current().Find("Canvas/Dialog")->SetActive(true);
    // Collected again so that the tree includes the dialog. Having no button, the dialog yields
    // null instead of letting the touch through to Pause.
    tree.Collect(Current());
    EXPECT_EQ(engine::UiEventSystem::ButtonAt(tree, kPause), nullptr) << "the dialog covers the button";
}

TEST_F(UiEventSystemTest, ATapPressesTheButtonItBeganAndEndedOn) {
    Frame({At(kPause, TouchPhase::Began, kPause)});
    EXPECT_EQ(pauseTaps, 0) << "pressed on release, not on touch";
    Frame({At(kPause, TouchPhase::Ended, kPause)});
    EXPECT_EQ(pauseTaps, 1);
    // The touch carries its start position, so a release over Gas can be told from a tap that
    // began there. Neither the button it left nor the one it reached is pressed.
    Frame({At(kGas, TouchPhase::Ended, kPause)});  // slid off one button onto another
    EXPECT_EQ(pauseTaps, 1);
    EXPECT_EQ(gasTaps, 0);
}

TEST_F(UiEventSystemTest, ButtonsAreHeldWhileTouchedAndLetGoAfter) {
    Frame({{1, kGas, kGas, TouchPhase::Began}, {2, kBrake, kBrake, TouchPhase::Began}});
    EXPECT_TRUE(gas->IsHeld());
    EXPECT_TRUE(brake->IsHeld()) << "two fingers, two pedals";
    // Finger 2 is missing from this list, and that alone lets go of the brake; no Ended touch is
    // needed.
    Frame({{1, kGas, kGas, TouchPhase::Stationary}});
    EXPECT_TRUE(gas->IsHeld());
    EXPECT_FALSE(brake->IsHeld());
    // Holding follows the finger's current position, unlike a tap, which also depends on where the
    // touch began.
    Frame({{1, kBrake, kGas, TouchPhase::Moved}});
    EXPECT_FALSE(gas->IsHeld()) << "the finger slid over to the brake";
    EXPECT_TRUE(brake->IsHeld());
    brake->GetGameObject()->SetActive(false);
    // No frame is processed in between, so the answer has to take the object's present state into
    // account rather than just the last touches.
    EXPECT_FALSE(brake->IsHeld()) << "a hidden button is never held";
    // Shown again first, so that being hidden is not the reason for the next check to read false.
    brake->GetGameObject()->SetActive(true);
    events.ReleaseAll();
    EXPECT_FALSE(brake->IsHeld());
}

TEST(TouchInputTest, EndedTouchesLastOneFrameAndTheRestTurnStationary) {
    engine::TouchInput::Reset();
    engine::TouchInput::Down(7, {10, 10});
    engine::TouchInput::Down(8, {50, 50});
    // Finger 8 stays in the list as Ended although it came and went within one frame; otherwise a
    // quick tap would be lost. It keeps its start at (50, 50) even though it was lifted at (55,
    // 50).
    engine::TouchInput::Up(8, {55, 50});  // a quick tap inside one frame
    ASSERT_EQ(engine::TouchInput::Count(), 2u);
    EXPECT_EQ(engine::TouchInput::Get(0).phase, TouchPhase::Began);
    EXPECT_EQ(engine::TouchInput::Get(1).phase, TouchPhase::Ended);
    EXPECT_EQ(engine::TouchInput::Get(1).startPosition, (Vec2{50, 50}));
    // The end of the frame removes finger 8, which was reported as Ended, and turns finger 7 from
    // Began to Stationary, so finger 7 is now the one at index 0.
    engine::TouchInput::EndFrame();
    ASSERT_EQ(engine::TouchInput::Count(), 1u);
    EXPECT_EQ(engine::TouchInput::Get(0).phase, TouchPhase::Stationary);
    engine::TouchInput::Move(7, {12, 10});
    EXPECT_EQ(engine::TouchInput::Get(0).phase, TouchPhase::Moved);
    engine::TouchInput::Move(99, {0, 0});  // an unknown finger is ignored
    EXPECT_EQ(engine::TouchInput::Count(), 1u);
    engine::TouchInput::Reset();
}

}  // namespace
