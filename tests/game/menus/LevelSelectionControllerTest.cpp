/*
 * Runs the level selection screens in a generated scene and follows a tap to its outcome: an open
 * level starts a load behind the loading screen, while a locked one is just remembered and may be
 * played once after a rewarded video. Show stores the mode and unlock counts as preferences, loads
 * the scene and activates the matching screen, in that order, so that the screen finds its data
 * when it starts. Preferences, time scale, ads and the ad counter are reached through static
 * access, so tests set the ones they depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTest.h"
#include "engine/anim/Animator.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/menus/LevelSelectionController.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"

namespace {

using game::LevelSelectionController;
using platform::LocalAdService;

// Builds the children of a screen as JSON, joined by commas. For n = 2 on CityLevels it gives a
// button L2 that calls SelectButtonClicked on /CityLevels with the argument "2" and has a Lock
// child. With markers it also gets an Unlock child whose Animator starts disabled.
std::string Buttons(const std::string& screen, int count, bool markers) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        out += (n > 1 ? ", " : "") + std::string(R"({"name": "L)") + std::to_string(n) +
               R"(", "components": [{"type": "Button", "target": "/)" + screen +
               R"(", "method": "LevelSelectionController.SelectButtonClicked", "argument": ")" + std::to_string(n) +
               R"("}], "children": [{"name": "Lock"})" +
               (markers ? R"(, {"name": "Unlock", "components": [{"type": "Animator", "enabled": false}]})" : "") +
               "]}";
    }
    return out;
}

// Gives a JSON array of root paths: CityLevels with a count of 2 becomes ["/CityLevels/L1",
// "/CityLevels/L2"]. These have to match the names that Buttons gives.
std::string List(const std::string& screen, int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) out += (n > 1 ? ", " : "") + ("\"/" + screen + "/L" + std::to_string(n) + "\"");
    return "[" + out + "]";
}

// A screen is told about the buttons of both modes through its two lists, but contains just its
// own as children. It starts inactive and waits for Show to activate it.
std::string Screen(const std::string& name, int city, int challenge, const std::string& own, int ownCount,
                   bool markers) {
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "LevelSelectionController",
        "cityLevel": )" + List("CityLevels", city) + R"(, "challengeLevel": )" + List("ChallengeLevels", challenge) + R"(,
        "loadingScreen": "/Loading", "vehicleSelectionCanvas": "/Garage", "buttonSound": "/Click",
        "videoOffer": "Offer", "videoOfferText": "Offer/Label"}],
        "children": [)" + Buttons(own, ownCount, markers) +
           R"(, {"name": "Offer", "active": false, "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
}

// Only the challenge screen gets the unlock markers. The defaults, 10 and 5, match those of Show.
std::string SceneJson(int city = 10, int challenge = 5) {
    return R"({"name": "Levels", "objects": [
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "clipLength": 0.5, "playOnAwake": false}]},
        )" + Screen("CityLevels", city, challenge, "CityLevels", city, false) + ", " +
           Screen("ChallengeLevels", city, challenge, "ChallengeLevels", challenge, true) + R"(,
        {"name": "Loading", "active": false, "components": [{"type": "LoadingProgressBar", "fill": "Bar/Fill", "label": "Label"}],
         "children": [{"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "Image", "fillAmount": 0}]}]},
                      {"name": "Label", "components": [{"type": "Text"}]}]},
        {"name": "Garage", "active": false}
    ]})";
}

// A gameplay scene big enough to load over several frames.
std::string GameplayJson(const std::string& name) {
    // The test of the loading bar relies on this length to catch the bar part of the way.
    std::string roots;
    for (int i = 0; i < 150; ++i)
        roots += (i ? ", " : "") + std::string(R"({"name": "Prop_)") + std::to_string(i) + "\"}";
    return R"({"name": ")" + name + R"(", "objects": [)" + roots + "]}";
}

class LevelSelectionControllerTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        WriteAsset("scenes/GamePlay.scene.json", GameplayJson("GamePlay"));
        WriteAsset("scenes/GamePlay_stunt.scene.json", GameplayJson("GamePlay_stunt"));
    }
    // The screen of `mode` shown with the stored unlock counts.
    LevelSelectionController& Show(int mode, int city, int challenge, int cityButtons = 10, int challengeButtons = 5) {
        engine::Prefs().SetInt("ModeSelection", mode);
        engine::Prefs().SetInt("LevelUnlocked", city);
        engine::Prefs().SetInt("LevelUnlocked_Challenge", challenge);
        LoadScene("Levels", SceneJson(cityButtons, challengeButtons));
        const std::string screen = mode == 1 ? "ChallengeLevels" : "CityLevels";
        Find(screen)->SetActive(true);
        RunFrames(1);
        // The reference points into the Levels scene and must not be used once a level has
        // replaced that scene.
        return *Find(screen)->GetComponent<LevelSelectionController>();
    }
    // Looks at the Lock's own flag. The screen of the other mode is hidden as a whole, so a test
    // of the effective state would count all its levels as open.
    int OpenButtons(const std::string& screen, int count) {
        int open = 0;
        for (int n = 1; n <= count; ++n)
            open += Find(screen + "/L" + std::to_string(n) + "/Lock")->ActiveSelf() ? 0 : 1;
        return open;
    }
    // Frames until the scene changes (at most `frames`); the name of the scene then.
    std::string RunUntilSceneChange(int frames = 20) {
        // Returns the old name if the limit runs out, which lets a test also show that nothing was
        // loaded.
        const std::string before = Current().Name();
        for (int i = 0; i < frames && Current().Name() == before; ++i) RunFrames(1);
        return Current().Name();
    }
    static LocalAdService& Ads() { return LocalAdService::Instance(); }
};

TEST_F(LevelSelectionControllerTest, RevealsTheOpenLevelsOfTheStoredMode) {
    struct Case {
        const char* what;
        int mode, city, challenge, cityButtons, challengeButtons;
        int cityOpen, challengeOpen;
    };
    // The last two rows have more levels open than there are buttons: 7 of 4 gives 4, and 99 of 5
    // gives 5. The count for the mode not stored has no effect, so its screen stays at 0.
    const Case cases[] = {
        {"city, three open", 0, 3, 5, 10, 5, 3, 0},
        {"city, all open", 0, 10, 1, 10, 5, 10, 0},
        {"challenge, two open", 1, 9, 2, 10, 5, 0, 2},
        {"more open than buttons", 0, 7, 1, 4, 5, 4, 0},
        {"a stored count past the last level", 1, 1, 99, 10, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.mode, c.city, c.challenge, c.cityButtons, c.challengeButtons);
        EXPECT_EQ(OpenButtons("CityLevels", c.cityButtons), c.cityOpen);
        EXPECT_EQ(OpenButtons("ChallengeLevels", c.challengeButtons), c.challengeOpen);
        // Applies when some but not all city levels are open, as in the first row, where L4 must
        // be locked; with all 10 open there is no L11 to look up.
        if (c.cityOpen < c.cityButtons && c.cityOpen > 0) {
            const std::string firstLocked = "CityLevels/L" + std::to_string(c.cityOpen + 1) + "/Lock";
            EXPECT_TRUE(Find(firstLocked)->ActiveSelf());
        }
    }
}

TEST_F(LevelSelectionControllerTest, ShowingTheScreenEndsASlowMotionLeftByAFailedLevel) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Both values have to be put back: 0.00002 is the normal 0.02 step times the scale of
        // 0.001.
        engine::Time::SetTimeScale(0.001f);
        engine::Time::SetFixedDeltaTime(0.00002f);
        Show(mode, 1, 1);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    }
}

TEST_F(LevelSelectionControllerTest, AnOpenCityLevelLoadsTheCityBehindTheLoadingScreen) {
    Show(0, 3, 1);
    // The counter picks the ad placement: at 1 this press uses placement 5, and the next test sets
    // 2 and gets 0.
    platform::AdsUtility::adCounter = 1;
    ASSERT_TRUE(Press("CityLevels/L2"));
    EXPECT_EQ(Ads().LastInterstitialPlacement(), 5);
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_TRUE(Playing("Click"));
    EXPECT_EQ(engine::Prefs().GetInt("CurrentLevel"), 2);
    EXPECT_TRUE(Ads().IsBannerShown());
    EXPECT_FALSE(Ads().CurrentLargeBanner().has_value());
    EXPECT_TRUE(engine::DebugLog::Contains("career mode"));
    EXPECT_EQ(RunUntilSceneChange(), "GamePlay");
}

TEST_F(LevelSelectionControllerTest, TheThirdInterstitialIsTheExitPlacement) {
    Show(0, 3, 1);
    platform::AdsUtility::adCounter = 2;
    ASSERT_TRUE(Press("CityLevels/L1"));
    EXPECT_EQ(Ads().LastInterstitialPlacement(), 0);
}

TEST_F(LevelSelectionControllerTest, AnOpenChallengeLevelLoadsTheStuntSceneAndLeavesTheBanners) {
    Show(1, 1, 2);
    // A large banner is put up first, to show that a challenge start neither removes it nor adds
    // the small banner that a city start brings.
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Right);
    ASSERT_TRUE(Press("ChallengeLevels/L1"));
    EXPECT_EQ(engine::Prefs().GetInt("CurrentLevel_Challenge"), 1);
    EXPECT_FALSE(Ads().IsBannerShown());
    EXPECT_TRUE(Ads().CurrentLargeBanner().has_value());
    EXPECT_TRUE(engine::DebugLog::Contains("challenge mode"));
    EXPECT_EQ(RunUntilSceneChange(), "GamePlay_stunt");
}

TEST_F(LevelSelectionControllerTest, ALockedLevelOnlyRemembersTheTap) {
    LevelSelectionController& screen = Show(0, 3, 1);
    // The press itself succeeds because the button is live; the lock takes effect in what the
    // screen does with it.
    ASSERT_TRUE(Press("CityLevels/L4"));
    EXPECT_EQ(screen.currentLevelSelected, 4);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Playing("Click"));
    EXPECT_EQ(Ads().InterstitialCount(), 0);
    EXPECT_EQ(engine::Prefs().GetInt("CurrentLevel"), 0);
    EXPECT_EQ(RunUntilSceneChange(5), "Levels");
}

TEST_F(LevelSelectionControllerTest, AWatchedVideoPlaysTheTappedLockedLevelOnceWithoutUnlockingIt) {
    struct Case {
        int mode;
        const char* tap;
        const char* key;
        const char* unlockKey;
        const char* scene;
    };
    for (const Case& c : {Case{0, "CityLevels/L6", "CurrentLevel", "LevelUnlocked", "GamePlay"},
                          Case{1, "ChallengeLevels/L4", "CurrentLevel_Challenge", "LevelUnlocked_Challenge",
                               "GamePlay_stunt"}}) {
        SCOPED_TRACE(c.scene);
        // City has 3 levels open and challenge 2, so L6 and L4 are both locked.
        Show(c.mode, 3, 2);
        ASSERT_TRUE(Press(c.tap));
        Call(c.mode == 1 ? "ChallengeLevels" : "CityLevels", "LevelSelectionController.WatchVideo");
        EXPECT_TRUE(engine::DebugLog::Contains("watch video clicked"));
        const int level = c.mode == 1 ? 4 : 6;
        EXPECT_TRUE(engine::DebugLog::Contains("LevelNo " + std::to_string(level)));
        ASSERT_TRUE(Ads().IsRewardedShowing());
        Ads().CompleteRewardedVideo();
        EXPECT_EQ(engine::Prefs().GetInt(c.key), level);
        EXPECT_EQ(engine::Prefs().GetInt(c.unlockKey), c.mode == 1 ? 2 : 3) << "still locked";
        EXPECT_TRUE(Shown("Loading"));
        EXPECT_EQ(RunUntilSceneChange(), c.scene);
    }
}

TEST_F(LevelSelectionControllerTest, OnlyTheVideoThisScreenAskedForStartsALevel) {
    Show(0, 3, 1);
    // Raised without WatchVideo, so its completion must not start a level.
    platform::AdsUtility::ShowRewardedVideo();  // the garage's coin video, say
    Ads().CompleteRewardedVideo();
    EXPECT_FALSE(Shown("Loading"));

    ASSERT_TRUE(Press("CityLevels/L4"));
    Call("CityLevels", "LevelSelectionController.WatchVideo");
    ASSERT_TRUE(Ads().IsRewardedShowing());
    // Hiding the screen gives up its claim on the video, and showing it again does not bring the
    // claim back.
    Find("CityLevels")->SetActive(false);  // the player leaves before the video ends
    Find("CityLevels")->SetActive(true);
    Ads().CompleteRewardedVideo();
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_EQ(RunUntilSceneChange(5), "Levels");
}

TEST_F(LevelSelectionControllerTest, TheLoadingBarFollowsTheLoadAndAFailedLoadGivesTheMenuBack) {
    Show(0, 3, 1);
    ASSERT_TRUE(Press("CityLevels/L1"));
    // The pointer belongs to the Levels scene, so it is read while the next scene is still loading
    // and not after the change.
    auto* fill = Find("Loading/Bar/Fill")->GetComponent<engine::Image>();
    float last = fill->FillAmount();
    bool grew = false;
    // Three frames are few enough for the load to be unfinished, so the bar must have grown yet
    // stay under 1.
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        grew = grew || fill->FillAmount() > last;
        last = fill->FillAmount();
    }
    EXPECT_TRUE(grew);
    EXPECT_GT(last, 0.1f);
    EXPECT_LT(last, 1.0f);
    EXPECT_TRUE(TextAt("Loading/Label").starts_with("Loading "));
    EXPECT_EQ(RunUntilSceneChange(), "GamePlay");

    std::filesystem::remove(assetDir_ / "scenes/GamePlay_stunt.scene.json");
    Show(1, 1, 1);
    ASSERT_TRUE(Press("ChallengeLevels/L1"));
    RunFrames(2);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(engine::DebugLog::Contains("could not be loaded"));
    EXPECT_EQ(Current().Name(), "Levels");
    EXPECT_TRUE(Press("ChallengeLevels/L1")) << "the screen can be used again";
}

TEST_F(LevelSelectionControllerTest, TheStagedRevealsOpenOneLevelAtATime) {
    Show(0, 3, 3);
    // Show has already opened the first three, so their locks are put back before the staged
    // reveal starts.
    for (int n = 1; n <= 3; ++n) Find("CityLevels/L" + std::to_string(n) + "/Lock")->SetActive(true);
    Call("CityLevels", "LevelSelectionController.RevealCityLevels");
    for (int frame = 1; frame <= 4; ++frame) {
        RunFrames(1);
        // Expected counts are 1, 2, 3 and then 3 again, as the stored count ends the reveal.
        EXPECT_EQ(OpenButtons("CityLevels", 10), std::min(frame, 3)) << frame;
    }

}

TEST_F(LevelSelectionControllerTest, TheUnlockBurstPlaysOnceOverTheNewestOpenLevelOnly) {
    engine::Time::SetTimeScale(0.001f);  // the burst runs on real time
    Show(1, 1, 3);
    auto burst = [this](int n) { return "ChallengeLevels/L" + std::to_string(n) + "/Unlock"; };
    EXPECT_TRUE(Shown(burst(3)));
    EXPECT_TRUE(Find(burst(3))->GetComponent<engine::Animator>()->Enabled());
    // Levels 1 and 2 come before the newest open level and 4 and 5 are still locked, so 3 alone
    // has a burst.
    for (int n : {1, 2, 4, 5}) EXPECT_FALSE(Shown(burst(n))) << n;
    RunFrames(31);
    EXPECT_FALSE(Shown(burst(3)));

    Find("ChallengeLevels")->SetActive(false);
    Find("ChallengeLevels")->SetActive(true);
    RunFrames(1);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Shown(burst(n))) << "played already: " << n;

    Show(1, 1, 1);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Shown(burst(n))) << "level 1 was never locked: " << n;
    engine::Time::SetTimeScale(1);
}

TEST_F(LevelSelectionControllerTest, TheVideoOfferShowsOnlyWhileALockedLevelIsChosenAndNamesIt) {
    Show(0, 3, 1);
    EXPECT_FALSE(Shown("CityLevels/Offer"));
    // Asked before any tap, so no level is chosen and the call has to do nothing.
    Call("CityLevels", "LevelSelectionController.WatchVideo");
    EXPECT_FALSE(Ads().IsRewardedShowing()) << "no locked level chosen";

    ASSERT_TRUE(Press("CityLevels/L7"));
    EXPECT_TRUE(Shown("CityLevels/Offer"));
    EXPECT_EQ(TextAt("CityLevels/Offer/Label"), "Level 7 is locked: watch a video to play it once");

    Find("CityLevels")->SetActive(false);
    // Reopening clears the choice made in the earlier visit, so neither the offer nor the video
    // may come back.
    Find("CityLevels")->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(Shown("CityLevels/Offer")) << "a new visit starts without a choice";
    Call("CityLevels", "LevelSelectionController.WatchVideo");
    EXPECT_FALSE(Ads().IsRewardedShowing());
}

TEST_F(LevelSelectionControllerTest, BackShowsTheGarage) {
    Show(0, 1, 1);
    Call("CityLevels", "LevelSelectionController.BackButtonClicked");
    EXPECT_TRUE(Shown("Garage"));
    EXPECT_TRUE(Playing("Click"));
}

}  // namespace
