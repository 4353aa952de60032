/*
 * Tests the mode selection screen: the delayed unlocking of the challenge card, the timed hint,
 * the choice of a mode and the way back to the main menu. ShowScreen stores the level progress,
 * loads the scene and activates the screen, in that order, so the script sees the progress when it
 * is enabled. The tests then wait in real seconds, because the menu's delays must not follow the
 * game's time scale. Several tests hide and show the screen again to check that interrupted delays
 * leave no stale state.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/menus/ModeSelectionController.h"

namespace {

// The screen starts inactive so that a test decides when it is first enabled. The challenge card
// starts locked: its button is not interactable, its Locked child is visible and that child's
// Animator is off. The two music objects start in the opposite state to the one expected after
// going back.
const char* kScene = R"({"name": "Modes", "objects": [
    {"name": "ModeSelection", "active": false, "components": [{"type": "ModeSelectionController", "stuntCard": "StuntCard",
        "locked": "StuntCard/Locked", "infoText": "Info", "levelSelectionCanvas": "/CityLevels",
        "challengeLevelSelectionCanvas": "/ChallengeLevels", "mainMenuCanvas": "/MainMenu",
        "selectionMusic": "/GarageMusic", "mainMenuMusic": "/MenuMusic", "buttonSound": "/Click"}],
     "children": [
        {"name": "CityCard", "components": [{"type": "Button", "target": "/ModeSelection", "method": "ModeSelectionController.CityCard"}]},
        {"name": "StuntCard", "components": [{"type": "Button", "interactable": false, "target": "/ModeSelection",
                                              "method": "ModeSelectionController.StuntCard"}],
         "children": [{"name": "Locked", "components": [{"type": "Animator", "enabled": false}]}]},
        {"name": "Back", "components": [{"type": "Button", "target": "/ModeSelection",
                                         "method": "ModeSelectionController.BackButtonClicked"}]},
        {"name": "Info", "active": false}]},
    {"name": "MainMenu", "active": false},
    {"name": "GarageMusic"},
    {"name": "MenuMusic", "active": false},
    {"name": "Click", "components": [{"type": "AudioSource"}]},
    {"name": "CityLevels", "active": false},
    {"name": "ChallengeLevels", "active": false}
]})";

class ModeSelectionControllerTest : public menus_test::MenuTest {
protected:
    void ShowScreen(int levelUnlocked) {
        engine::Prefs().SetInt("LevelUnlocked", levelUnlocked);
        LoadScene("Modes", kScene);
        Find("ModeSelection")->SetActive(true);
        RunFrames(1);
    }
    // Both signs must agree: the button accepts taps and the lock is gone. Use it only while the
    // screen is shown, since a hidden screen would also make the lock count as not shown.
    bool CardOpen() {
        return Find("ModeSelection/StuntCard")->GetComponent<engine::Button>()->interactable &&
               !Shown("ModeSelection/StuntCard/Locked");
    }
    // Steps whole frames until the real clock reaches the end. The epsilon prevents an extra frame
    // when rounding leaves the clock a hair short.
    void RunRealSeconds(double seconds) {
        const double end = engine::Time::RealNow() + seconds;
        while (engine::Time::RealNow() + engine::Time::kEpsilon < end) RunFrames(1);
    }
};

TEST_F(ModeSelectionControllerTest, TheChallengeCardOpensOneRealSecondAfterTheThirdCityLevel) {
    struct Case {
        int levelUnlocked;
        bool opens;
    };
    // The cases surround the limit: 3 keeps the card closed and 4 opens it, as the fourth level is
    // unlocked by finishing the third.
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{10, true}}) {
        SCOPED_TRACE(c.levelUnlocked);
        ShowScreen(c.levelUnlocked);
        // At this scale one game second takes 1000 real seconds, so a delay counted in game time
        // would not end within the test.
        engine::Time::SetTimeScale(0.001f);  // a slowed world must not delay the menu
        // The two waits bracket the one-second delay: at 0.9 s even an earned card is still
        // closed, and at 1.1 s it has opened.
        RunRealSeconds(0.9);
        EXPECT_FALSE(CardOpen());
        RunRealSeconds(0.2);
        EXPECT_EQ(CardOpen(), c.opens);
        EXPECT_EQ(Find("ModeSelection/StuntCard/Locked")->GetComponent<engine::Animator>()->Enabled(), c.opens);
        // The time scale is global, so it is put back before the next case loads its scene.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(ModeSelectionControllerTest, ShowingTheScreenTwiceUnlocksTheSameWay) {
    ShowScreen(4);
    // Hides the screen after one frame, well before the card opens, so the second showing has to
    // start the delay afresh. The later round repeats this with a card that is already open, which
    // must stay usable.
    Find("ModeSelection")->SetActive(false);
    Find("ModeSelection")->SetActive(true);
    RunRealSeconds(1.1);
    EXPECT_TRUE(CardOpen());
    Find("ModeSelection")->SetActive(false);
    Find("ModeSelection")->SetActive(true);
    RunRealSeconds(1.1);
    EXPECT_TRUE(CardOpen());
    EXPECT_TRUE(Press("ModeSelection/StuntCard"));
}

TEST_F(ModeSelectionControllerTest, TheLockedCardCannotBeTappedButTheHintShowsForThreeSeconds) {
    ShowScreen(3);
    EXPECT_FALSE(Press("ModeSelection/StuntCard"));
    // A refused press must not store a mode either.
    EXPECT_FALSE(engine::Prefs().HasKey("ModeSelection"));

    Call("ModeSelection", "ModeSelectionController.InfoHint");
    EXPECT_TRUE(Shown("ModeSelection/Info"));
    RunRealSeconds(2.0);
    // The second tap comes at 2 s and the check at 3.05 s. That is past three seconds from the
    // first tap but only 1.05 s from the second, so a restarted timer would still show the hint.
    Call("ModeSelection", "ModeSelectionController.InfoHint");  // a second tap does not stretch the first
    RunRealSeconds(1.05);
    EXPECT_FALSE(Shown("ModeSelection/Info"));
}

TEST_F(ModeSelectionControllerTest, ACardStoresTheModeAndOpensItsLevelSelection) {
    struct Case {
        const char* card;
        int mode;
        const char* screen;
        const char* event;
    };
    for (const Case& c : {Case{"CityCard", 0, "CityLevels", "City_Mode_Clicked"},
                          Case{"StuntCard", 1, "ChallengeLevels", "Offroad_Mode_Clicked"}}) {
        SCOPED_TRACE(c.card);
        ShowScreen(4);
        // The challenge card needs its one-second delay before it accepts a press; the city card
        // simply waits along.
        RunRealSeconds(1.1);
        ASSERT_TRUE(Press(std::string("ModeSelection/") + c.card));
        // City mode is stored as 0, so the fallback has to be another value to reveal a missing
        // key.
        EXPECT_EQ(engine::Prefs().GetInt("ModeSelection", -1), c.mode);
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_FALSE(Shown("ModeSelection"));
        EXPECT_TRUE(Logged(c.event));
    }
}

TEST_F(ModeSelectionControllerTest, LeavingTheScreenHidesTheHintForTheNextVisit) {
    ShowScreen(3);
    Call("ModeSelection", "ModeSelectionController.InfoHint");
    // Leaves while the hint is still up. If leaving merely stopped its timer, the hint would
    // reappear on return and stay, however long the absence.
    Find("ModeSelection")->SetActive(false);
    RunRealSeconds(3.5);
    Find("ModeSelection")->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(Shown("ModeSelection/Info"));
}

TEST_F(ModeSelectionControllerTest, BackButtonAndReleasedBackKeyReturnToTheMainMenu) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        ShowScreen(1);
        if (byKey) {
            // The screen reacts to the release, not the press. The main menu answers a held back
            // key with its exit dialog, so leaving on the press could let one press do both.
            engine::Input::SetKey(engine::Input::kBackKey, true);
            RunFrames(1);
            EXPECT_TRUE(Shown("ModeSelection")) << "held, not yet released";
            engine::Input::SetKey(engine::Input::kBackKey, false);
            RunFrames(1);
        } else {
            ASSERT_TRUE(Press("ModeSelection/Back"));
        }
        EXPECT_FALSE(Shown("ModeSelection"));
        EXPECT_TRUE(Shown("MainMenu"));
        // Going back also swaps the music: the scene starts with the garage music active and the
        // menu music inactive.
        EXPECT_TRUE(Shown("MenuMusic"));
        EXPECT_FALSE(Shown("GarageMusic"));
    }
}

}  // namespace
