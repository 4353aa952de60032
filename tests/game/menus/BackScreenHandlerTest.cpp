/*
 * Checks which menu screens show after a step back, asked for by a button method or by the back
 * key. The handler sits on CityLevels, so a test opens that screen first; a method call or a key
 * release then switches the screens.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "engine/input/Input.h"

namespace {

// All four screens start inactive; Open picks the one to show.
const char* kScene = R"({"name": "Back", "objects": [
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "clipLength": 0.5, "playOnAwake": false}]},
    {"name": "MainMenu", "active": false},
    {"name": "ModeSelection", "active": false},
    {"name": "Garage", "active": false},
    {"name": "CityLevels", "active": false, "components": [{"type": "BackScreenHandler", "levelSelection": "/CityLevels",
        "vehicleSelection": "/Garage", "menuScreen": "/MainMenu", "modeScreen": "/ModeSelection", "buttonSound": "/Click"}]}
]})";

class BackScreenHandlerTest : public menus_test::MenuTest {
protected:
    void Open(const char* shown) {
        LoadScene("Back", kScene);
        Find(shown)->SetActive(true);
        RunFrames(1);
    }
    // A frame runs with the key down before it is let go, since the handler acts on the release.
    void TapBackKey() {
        engine::Input::SetKey(engine::Input::kBackKey, true);
        RunFrames(1);
        engine::Input::SetKey(engine::Input::kBackKey, false);
        RunFrames(1);
    }
};

TEST_F(BackScreenHandlerTest, TheLevelSelectionGoesBackToTheModeSelection) {
    Open("CityLevels");
    Find("Garage")->SetActive(true);  // as after a purchase that led here
    // Both screens are open here, and the one call has to hide both.
    Call("CityLevels", "BackScreenHandler.LevelBackButtonPressed");
    EXPECT_TRUE(Shown("ModeSelection"));
    EXPECT_FALSE(Shown("CityLevels"));
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_TRUE(Playing("Click"));
}

TEST_F(BackScreenHandlerTest, TheGarageGoesBackToTheMainMenu) {
    Open("CityLevels");
    Find("Garage")->SetActive(true);
    Call("CityLevels", "BackScreenHandler.VehicleBackButtonPressed");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Garage"));
}

TEST_F(BackScreenHandlerTest, TheBackKeyActsWhenReleasedOnTheLevelSelection) {
    Open("CityLevels");
    engine::Input::SetKey(engine::Input::kBackKey, true);
    // Three frames with the key down show that holding does not count as a press.
    RunFrames(3);
    EXPECT_TRUE(Shown("CityLevels")) << "nothing while the key is held";
    engine::Input::SetKey(engine::Input::kBackKey, false);
    RunFrames(1);
    EXPECT_TRUE(Shown("ModeSelection"));
    EXPECT_FALSE(Shown("CityLevels"));

    TapBackKey();  // the handler's screen is gone: the key means nothing to it now
    EXPECT_TRUE(Shown("ModeSelection"));
}

}  // namespace
