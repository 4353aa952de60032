/*
 * Drives the main menu script in a small JSON scene and checks what it changes: visible screens,
 * stored preferences, ad counts, analytics events and opened web pages. A test first writes the
 * preferences or flags the script reads at startup, then calls Open, which loads the scene and
 * runs one frame. Button operations are invoked by name through Call, without real buttons in the
 * scene. Results are read back from the scene and from process-wide services, which the base
 * fixture resets around each test so that exact counts hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTest.h"
#include "engine/app/Engine.h"
#include "engine/app/WebPage.h"
#include "engine/input/Input.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MainMenuController.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/native/ExternalLinks.h"
#include "platform/native/NativeUtility.h"

namespace {

using game::MainMenuController;
using game::SavedProgress;
using platform::LocalAdService;

// The screens start inactive, so a screen that is later shown was opened by the script. Paths with
// a leading slash name root objects, while "Coins" is found below the object that carries the
// script. With playOnAwake false, the click is heard only after a button plays it.
const char* kScene = R"({"name": "Menu", "objects": [
    {"name": "Sounds", "children": [
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "clipLength": 0.5, "playOnAwake": false}]}]},
    {"name": "MainMenu", "components": [{"type": "MainMenuController", "modeSelectionCanvas": "/ModeSelection",
        "settingScreen": "/Settings", "dailyRewardPanel": "/DailyPanel", "vehicleSelection": "/Garage",
        "garage": "/Showroom", "myCoinsText": "Coins", "buttonSound": "/Sounds/Click"}],
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]},
    {"name": "Settings", "active": false},
    {"name": "DailyPanel", "active": false},
    {"name": "Garage", "active": false},
    {"name": "Showroom", "active": false},
    {"name": "ModeSelection", "active": false}
]})";

class MainMenuControllerTest : public menus_test::MenuTest {
protected:
    // The frame after loading lets the script's startup code run before a test looks at the
    // result. The reference points into the loaded scene, so do not keep it across another Open.
    MainMenuController& Open() {
        LoadScene("Menu", kScene);
        RunFrames(1);
        return *Find("MainMenu")->GetComponent<MainMenuController>();
    }
    static int Interstitials() { return LocalAdService::Instance().InterstitialCount(); }
};

TEST_F(MainMenuControllerTest, TheFirstRunWritesTheDefaultsAndShowsTheCoins) {
    MainMenuController& menu = Open();
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    for (const SavedProgress::Entry& entry : SavedProgress::FirstRunDefaults())
        EXPECT_EQ(engine::Prefs().GetInt(entry.key, -1), entry.value) << entry.key;
    // The loop cannot notice keys written beyond the list, so two keys that must stay absent are
    // checked by name.
    EXPECT_FALSE(engine::Prefs().HasKey("Taxi5Unlocked"));
    EXPECT_FALSE(engine::Prefs().HasKey("Taxi6Strength"));
    EXPECT_EQ(TextAt("MainMenu/Coins"), "100");
    EXPECT_EQ(MainMenuController::current.Get(), &menu);
}

TEST_F(MainMenuControllerTest, ALaterRunWritesNothingEvenWithKeysMissing) {
    // A stored 1 means the first run is over, whatever the key name suggests. The defaults are
    // then skipped, so the coin text comes from the 730 stored here, not the default 100.
    engine::Prefs().SetInt("IsFirstTimeUser", 1);
    engine::Prefs().SetInt("MyCoins", 730);
    Open();
    EXPECT_FALSE(engine::Prefs().HasKey("CurrentTaxi"));
    EXPECT_FALSE(engine::Prefs().HasKey("LevelUnlocked"));
    EXPECT_EQ(TextAt("MainMenu/Coins"), "730");
}

TEST_F(MainMenuControllerTest, PlayShowsTheGarageWithItsAdsAndHidesTheMenu) {
    Open();
    Call("MainMenu", "MainMenuController.PlayButtonClicked");
    EXPECT_TRUE(Shown("Garage"));
    EXPECT_TRUE(Shown("Showroom"));
    EXPECT_FALSE(Shown("MainMenu"));
    // The click sits under its own root, so hiding the menu object does not cut it off.
    EXPECT_TRUE(Playing("Sounds/Click"));
    EXPECT_TRUE(Logged("Play_Button_Clicked"));
    EXPECT_EQ(LocalAdService::Instance().LastInterstitialPlacement(), 1);
    const auto& banner = LocalAdService::Instance().CurrentLargeBanner();
    // Stops the test here when there is no banner, since the next line dereferences the optional.
    ASSERT_TRUE(banner.has_value());
    EXPECT_GT(banner->rect.x, 0) << "on the right-hand side";
}

TEST_F(MainMenuControllerTest, AfterNextLevelOnlyTheNextMenuStartGoesStraightToTheGarage) {
    // Must be set before Open, because the script reads the flag at startup. It also clears it
    // there, so the second Open finds false and stays on the menu.
    game::GameConstants::isNext = true;
    Open();
    EXPECT_TRUE(Shown("Garage"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FALSE(game::GameConstants::isNext);
    Open();
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(MainMenuControllerTest, AHeldBackKeyShowsTheExitDialogEveryTwoSeconds) {
    Open();
    engine::Input::SetKey(engine::Input::kBackKey, true);
    // Each showing of the dialog also counts one interstitial, which makes the repeats countable.
    // Within 5 s the dialog fires at 0, 2 and 4 s; the next would come at 6 s.
    RunGameSeconds(5.0);
    engine::Input::SetKey(engine::Input::kBackKey, false);
    EXPECT_EQ(Interstitials(), 3) << "at 0, 2 and 4 s";
    EXPECT_TRUE(platform::NativeUtility::IsExitDialogShown());

    // Moves from 5 s to 7 s, past the pause that began with the showing at 4 s. The tap then adds
    // exactly one, and the frame after its release adds none.
    RunGameSeconds(2.0);
    engine::Input::SetKey(engine::Input::kBackKey, true);  // a tap
    RunFrames(1);
    engine::Input::SetKey(engine::Input::kBackKey, false);
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 4);
}

TEST_F(MainMenuControllerTest, TheBackKeyWorksAgainWhenTheMenuComesBackSoon) {
    Open();
    engine::Input::SetKey(engine::Input::kBackKey, true);
    RunFrames(1);
    engine::Input::SetKey(engine::Input::kBackKey, false);
    // Hiding the menu interrupts the 2 s pause after the first press. The second press comes only
    // about 0.5 s later and must still count, giving 2; a pause that survived the hiding would
    // leave the count at 1.
    Find("MainMenu")->SetActive(false);  // off to the garage, and back within 2 s
    RunGameSeconds(0.5);
    Find("MainMenu")->SetActive(true);
    engine::Input::SetKey(engine::Input::kBackKey, true);
    RunFrames(1);
    EXPECT_EQ(Interstitials(), 2);
}

TEST_F(MainMenuControllerTest, TheLinksOpenTheirPagesAndReportTheButtons) {
    using platform::ExternalLinks;
    struct Case {
        const char* method;
        std::string address;
        const char* event;  // empty: the button sends none
    };
    // The expected addresses come from the same services the buttons use, so changing a link does
    // not require changing this table.
    const Case cases[] = {
        {"RateUsButtonClicked", LocalAdService::Instance().RateUsAddress(), "Rate_Button_Clicked"},
        {"PrivacyPolicyButton", ExternalLinks::Address(ExternalLinks::Link::PrivacyPolicy), "Privacy_Policy_Button_Clicked"},
        {"FacebookButton", ExternalLinks::Address(ExternalLinks::Link::Facebook), ""},
        {"YouTubeButton", ExternalLinks::Address(ExternalLinks::Link::YouTube), ""},
        {"MoreGames", ExternalLinks::Address(ExternalLinks::Link::MoreGames), "More_Games_Button_Clicked"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Both records are emptied for each button, so the exact counts below cover this call
        // alone.
        engine::WebPage::ClearOpened();
        platform::AnalyticsService::Instance().Clear();
        Call("MainMenu", std::string("MainMenuController.") + c.method);
        ASSERT_EQ(engine::WebPage::Opened().size(), 1u);
        EXPECT_EQ(engine::WebPage::Opened()[0], c.address);
        EXPECT_TRUE(c.address.starts_with("https://"));
        // Comparing the size also catches an unexpected extra event: FacebookButton must leave 0
        // and MoreGames exactly 1.
        EXPECT_EQ(Analytics().size(), std::string(c.event).empty() ? 0u : 1u);
        if (!std::string(c.event).empty()) {
            EXPECT_TRUE(Logged(c.event));
        }
        EXPECT_TRUE(Playing("Sounds/Click"));
    }
}

TEST_F(MainMenuControllerTest, AStoredAddressThatIsNotAWebPageIsNeverOpened) {
    // Stored before the scene loads, under the key the link itself names. The setting replaces the
    // link's address, and a value with a file scheme must open nothing at all, not even a default
    // page.
    engine::Prefs().SetString(platform::ExternalLinks::Of(platform::ExternalLinks::Link::MoreGames).settingKey,
                              "file:///etc/passwd");
    Open();
    Call("MainMenu", "MainMenuController.MoreGames");
    EXPECT_TRUE(engine::WebPage::Opened().empty());
}

TEST_F(MainMenuControllerTest, SettingsAndTheDailyRewardOpenOverTheMenu) {
    Open();
    Call("MainMenu", "MainMenuController.SettingButtonClicked");
    EXPECT_TRUE(Shown("Settings"));
    Call("MainMenu", "MainMenuController.CloseSettings");
    EXPECT_FALSE(Shown("Settings"));
    // The clip lasts 0.5 s, so after 1 s the click from CloseSettings is over. Without this wait
    // the silence check below would hear that click.
    RunGameSeconds(1.0);  // let the click end
    Call("MainMenu", "MainMenuController.DailyReward");
    EXPECT_TRUE(Shown("DailyPanel"));
    EXPECT_FALSE(Playing("Sounds/Click")) << "the daily reward opens without a click";
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(MainMenuControllerTest, AMissingScreenMakesPlayDoNothingWithOneErrorLine) {
    MainMenuController& menu = Open();
    // Cleared only after Open, so startup still ran with a complete scene. The log is emptied
    // next, leaving Play as the only source of the counted error.
    menu.vehicleSelection.Reset();
    engine::DebugLog::ClearCaptured();
    Call("MainMenu", "MainMenuController.PlayButtonClicked");
    EXPECT_TRUE(Shown("MainMenu"));
    // The showroom reference is still set, so its staying hidden shows that the check for missing
    // references comes before any screen is switched or event sent.
    EXPECT_FALSE(Shown("Showroom"));
    EXPECT_TRUE(Analytics().empty());
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(engine::DebugLog::Contains("PlayButtonClicked needs vehicleSelection"));
}

}  // namespace
