// The real menu scene: it loads and runs without an error line, every button is bound to an
// operation that exists on its target, and the screens start in the state the scripts expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/menus/LevelSelectionController.h"
#include "game/menus/VehicleSelectionController.h"

namespace {

class MainMenuSceneTest : public menus_test::MenuTest {
protected:
    // The log is cleared before loading, so errors raised by the load itself are kept too. Two
    // game seconds then give delayed startup work time to run and report.
    void Open() {
        engine::DebugLog::ClearCaptured();
        LoadRealScene("MainMenu");
        RunGameSeconds(2.0);
    }
    // Passing true includes inactive objects; without it, buttons on the screens that start hidden
    // would be skipped. The pointers belong to the current scene and must not be used after
    // another load.
    std::vector<engine::Button*> AllButtons() {
        std::vector<engine::Button*> buttons;
        for (const auto& root : Current().Roots()) root->GetComponentsInChildren<engine::Button>(buttons, true);
        return buttons;
    }
    // Returns the messages rather than a count, so a failed comparison with the empty string
    // prints what went wrong.
    static std::string ErrorLines() {
        std::string all;
        for (const engine::LogLine& line : engine::DebugLog::Captured())
            if (line.level == engine::LogLevel::Error) all += "\n  " + line.text;
        return all;
    }
};

TEST_F(MainMenuSceneTest, RunsWithoutAnErrorLine) {
    Open();
    EXPECT_EQ(ErrorLines(), "");
    // The preferences stored by the first load are still there, which is what makes this a later
    // run.
    Open();  // a later run: no first-run defaults, no calendar by itself
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(MainMenuSceneTest, EveryButtonCallsAnOperationItsTargetHas) {
    Open();
    const std::vector<engine::Button*> buttons = AllButtons();
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    EXPECT_GT(buttons.size(), 40u);
    for (engine::Button* button : buttons) {
        const std::string where = button->GetGameObject()->Path() + " -> " + button->method;
        EXPECT_TRUE(engine::MethodRegistry::Has(button->method)) << where;
        // The part before the dot is the component type: "MainMenuController.MoreGames" gives
        // "MainMenuController".
        const std::string type = button->method.substr(0, button->method.find('.'));
        // A button without an explicit target calls its own object.
        engine::GameObject* target = button->target ? button->target.Get() : button->GetGameObject();
        bool found = false;
        // A registered method is not enough, because the call also needs a component of that type
        // on the target object.
        for (const auto& c : target->Components()) found = found || type == c->TypeName();
        EXPECT_TRUE(found) << where << ": no " << type << " on " << target->Path();
    }
}

TEST_F(MainMenuSceneTest, TheScreensStartAsTheScriptsExpect) {
    Open();
    EXPECT_TRUE(Shown("Menu/MainMenu"));
    EXPECT_EQ(TextAt("Menu/MainMenu/Coins/Value"), "100");
    EXPECT_TRUE(Shown("Consent/Dialog"));
    EXPECT_TRUE(Shown("DailyRewards/Panel")) << "the first run opens the calendar";
    // Shown fails the test for a path that does not exist, so a renamed object cannot pass as
    // hidden.
    for (const char* hidden : {"Menu/Settings", "Menu/Garage", "Showroom", "Menu/ModeSelection", "Menu/CityLevels",
                               "Menu/ChallengeLevels", "Menu/Loading", "DailyRewards/Popup", "ExitDialog/Dialog",
                               "Menu/ModeSelection/Info"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_FALSE(Find("Menu/ModeSelection/StuntCard")->GetComponent<engine::Button>()->interactable);
    // ActiveSelf is needed because the parent screen is hidden: Shown would be false here whatever
    // the object's own state. The level buttons below are checked the same way.
    EXPECT_TRUE(Find("Menu/ModeSelection/StuntCard/Locked")->ActiveSelf());

    auto& city = *Find("Menu/CityLevels")->GetComponent<game::LevelSelectionController>();
    auto& challenge = *Find("Menu/ChallengeLevels")->GetComponent<game::LevelSelectionController>();
    EXPECT_EQ(city.cityLevel.size(), 10u);
    EXPECT_EQ(challenge.challengeLevel.size(), 5u);
    for (const auto& button : city.cityLevel) EXPECT_TRUE(button->GetChild(0)->ActiveSelf()) << button->Path();
    for (const auto& button : challenge.challengeLevel)
        EXPECT_TRUE(button->GetChild(0)->ActiveSelf()) << button->Path();

    auto& garage = *Find("Menu/Garage")->GetComponent<game::VehicleSelectionController>();
    for (int n = 1; n <= 6; ++n) {
        engine::GameObject* model = Find("Showroom/Taxi_" + std::to_string(n));
        // Ends the test before the next line dereferences a missing model.
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
    }
    EXPECT_EQ(garage.taxi6.Get(), Find("Showroom/Taxi_6"));
    // Each name is used twice in the path, so "Fuel" leads to "Menu/Garage/Stats/FuelRow/Fuel".
    // The bar must have exactly 14 children.
    for (const char* bar : {"Acceleration", "Control", "Strength", "Fuel"})
        EXPECT_EQ(Find(std::string("Menu/Garage/Stats/") + bar + "Row/" + bar)->ChildCount(), 14u) << bar;

    engine::Camera* camera = engine::Camera::Main(Current());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject()->Parent(), Find("CameraPivot"));
}

}  // namespace
