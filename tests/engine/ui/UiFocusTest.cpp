#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "support/EngineTest.h"

using engine::Input;
using engine::UiFocus;

namespace {

// A menu of three buttons in a row with a fourth under the middle one, and a dialog above it
// all (shown on demand) with a default and a cancel button.
const char* kScene = R"({"name": "Menu", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "FocusScope"}], "children": [
      {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 100], "sizeDelta": [200, 80]}, {"type": "Button"}]},
      {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 80]}, {"type": "Button"}]},
      {"name": "C", "components": [{"type": "RectTransform", "anchoredPosition": [300, 100], "sizeDelta": [200, 80]}, {"type": "Button"}]},
      {"name": "D", "components": [{"type": "RectTransform", "anchoredPosition": [20, -150], "sizeDelta": [200, 80]}, {"type": "Button"},
                                   {"type": "ButtonRole", "isDefault": true}]}]},
    {"name": "Dialog", "active": false, "components": [
        {"type": "RectTransform", "sizeDelta": [600, 300]}, {"type": "FocusScope"}], "children": [
      {"name": "Yes", "components": [{"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [200, 80]}, {"type": "Button"},
                                     {"type": "ButtonRole", "isDefault": true}]},
      {"name": "No", "components": [{"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [200, 80]}, {"type": "Button"},
                                    {"type": "ButtonRole", "isCancel": true}]}]}
  ]}]})";

class UiFocusTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        UiFocus::Reset();
        LoadScene("Menu", kScene);
        for (const char* path : {"Canvas/Menu/A", "Canvas/Menu/B", "Canvas/Menu/C", "Canvas/Menu/D", "Canvas/Dialog/Yes", "Canvas/Dialog/No"}) {
            const std::string name(path);
            Current().Find(path)->GetComponent<engine::Button>()->onClick.Subscribe([this, name] { pressed += name.substr(name.rfind('/') + 1); });
        }
        RunFrames(1);
    }
    void TearDown() override {
        Input::Reset();
        UiFocus::Reset();
        EngineTest::TearDown();
    }
    void Tap(const char* key) {
        Input::SetKey(key, true);
        RunFrames(1);
        Input::SetKey(key, false);
        RunFrames(1);
    }
    std::string FocusedName() {
        engine::Button* b = UiFocus::Focused();
        return b ? b->GetGameObject()->Name() : "";
    }
    void ShowDialog(bool shown) { Current().Find("Canvas/Dialog")->SetActive(shown); }

    std::string pressed;
};

TEST_F(UiFocusTest, TheNearestButtonIsTheNextInItsRowOrColumn) {
    using engine::UiRect;
    // A main menu: a wide button, a row of two under it, one far below in its column, one to the side.
    const std::vector<UiRect> buttons = {
        {-160, 0, 320, 96},     // 0 Play
        {-300, -150, 240, 64},  // 1 under Play's left half
        {60, -150, 240, 64},    // 2 under Play's right half
        {-130, -400, 260, 48},  // 3 far below, straight under Play
        {500, 300, 100, 50},    // 4 up and far off to the right
    };
    const struct {
        int from;
        UiFocus::Direction direction;
        int expected;
    } cases[] = {
        {0, UiFocus::Direction::Down, 1},   // the next row before the far button straight below
        {1, UiFocus::Direction::Right, 2},
        {2, UiFocus::Direction::Left, 1},
        {1, UiFocus::Direction::Down, 3},
        {3, UiFocus::Direction::Up, 1},
        {0, UiFocus::Direction::Up, 4},     // nothing more up than sideways: the one that way at all
        {0, UiFocus::Direction::Left, 1},
        {1, UiFocus::Direction::Left, -1},  // nothing further left: the focus stays
    };
    for (const auto& c : cases) EXPECT_EQ(UiFocus::Nearest(buttons[c.from], c.direction, buttons), c.expected) << "from " << c.from;
}

TEST_F(UiFocusTest, ArrowsMoveTheFocusAndEnterOrSpacePressesIt) {
    EXPECT_EQ(FocusedName(), "");
    Tap("Up");
    EXPECT_EQ(FocusedName(), "D") << "the first move shows the focus on the default button";
    Tap("Up");
    EXPECT_EQ(FocusedName(), "B");
    Tap("Left");
    EXPECT_EQ(FocusedName(), "A");
    Tap("Left");
    EXPECT_EQ(FocusedName(), "A") << "nothing further left";
    Tap("Right");
    Tap("Right");
    EXPECT_EQ(FocusedName(), "C");
    Tap("StickDown");
    EXPECT_EQ(FocusedName(), "D");
    EXPECT_EQ(pressed, "");

    Tap("Return");
    Tap("Left");
    Tap("Up");
    Tap("Space");
    EXPECT_EQ(pressed, "DA");
}

TEST_F(UiFocusTest, WithoutFocusEnterPressesTheDefaultAndEscapeTheCancel) {
    Tap("Space");
    EXPECT_EQ(pressed, "D");
    Tap(Input::kBackKey);
    EXPECT_EQ(pressed, "D") << "the menu has no cancel button: Escape is left to the game";

    ShowDialog(true);
    Tap("Keypad Enter");
    Tap(Input::kBackKey);
    EXPECT_EQ(pressed, "DYesNo");
}

TEST_F(UiFocusTest, TheFrontScopeTakesTheKeysAndTheGameNeverSeesAUsedKey) {
    Tap("Right");
    EXPECT_EQ(FocusedName(), "D");
    ShowDialog(true);
    RunFrames(1);
    EXPECT_EQ(FocusedName(), "") << "a dialog over the focused button takes the focus away";
    Tap("Right");
    EXPECT_EQ(FocusedName(), "Yes");
    Tap("Right");
    EXPECT_EQ(FocusedName(), "No") << "the menu's buttons under the dialog are out of reach";

    // A used Escape reads as up for as long as it is held, and its release is not reported.
    Input::SetKey(Input::kBackKey, true);
    RunFrames(1);
    EXPECT_EQ(pressed, "No");
    EXPECT_FALSE(Input::GetKey(Input::kBackKey));
    Input::SetKey(Input::kBackKey, false);
    EXPECT_FALSE(Input::GetKeyUp(Input::kBackKey));

    ShowDialog(false);
    Input::SetKey(Input::kBackKey, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(Input::kBackKey)) << "an unused key reaches the game";
}

}  // namespace
