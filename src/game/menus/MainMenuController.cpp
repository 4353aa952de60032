#include "game/menus/MainMenuController.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MenuRefs.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/CustomAnalytics.h"
#include "platform/native/ExternalLinks.h"
#include "platform/native/NativeUtility.h"

namespace game {

using platform::ExternalLinks;

void MainMenuController::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&MainMenuController::PlayButtonClicked>(kTypeName, "PlayButtonClicked");
    MethodRegistry::Bind<&MainMenuController::SettingButtonClicked>(kTypeName, "SettingButtonClicked");
    MethodRegistry::Bind<&MainMenuController::CloseSettings>(kTypeName, "CloseSettings");
    MethodRegistry::Bind<&MainMenuController::DailyReward>(kTypeName, "DailyReward");
    MethodRegistry::Bind<&MainMenuController::RateUsButtonClicked>(kTypeName, "RateUsButtonClicked");
    MethodRegistry::Bind<&MainMenuController::PrivacyPolicyButton>(kTypeName, "PrivacyPolicyButton");
    MethodRegistry::Bind<&MainMenuController::FacebookButton>(kTypeName, "FacebookButton");
    MethodRegistry::Bind<&MainMenuController::YouTubeButton>(kTypeName, "YouTubeButton");
    MethodRegistry::Bind<&MainMenuController::MoreGames>(kTypeName, "MoreGames");
    MethodRegistry::Bind<&MainMenuController::BannerDelay>(kTypeName, "BannerDelay");
}

void MainMenuController::Reflect(engine::FieldVisitor& v) {
    v("modeSelectionCanvas", modeSelectionCanvas);
    v("settingScreen", settingScreen);
    v("dailyRewardPanel", dailyRewardPanel);
    v("vehicleSelection", vehicleSelection);
    v("garage", garage);
    v("myCoinsText", myCoinsText);
    v("buttonSound", buttonSound);
}

// The large banner of the garage and the screens after it has no room here: its buttons span
// the whole width. Coming back from those screens takes it away.
void MainMenuController::OnEnable() { platform::AdsUtility::HideBigBanner(); }

void MainMenuController::Start() {
    current.Reset(this);
    if (engine::Prefs().GetInt(SavedProgress::kIsFirstTimeUser) == 0) SavedProgress::WriteFirstRunDefaults();
    ShowCoins();
    // After "next level" in a city level the player goes straight back to choosing a vehicle,
    // that once: a later return to the menu shows the menu.
    if (GameConstants::isNext) {
        GameConstants::isNext = false;
        PlayButtonClicked();
    }
}

void MainMenuController::ShowCoins() {
    if (!MenuRefs::Check(*this, "the coin label", {MENU_REF(myCoinsText)})) return;
    shownCoins = engine::Prefs().GetInt(SavedProgress::kMyCoins);
    myCoinsText->SetText(std::to_string(shownCoins));
}

void MainMenuController::Update() {
    // Coins change under the menu (a daily claim over it, a purchase in the garage); the label
    // is rewritten only when they do.
    if (myCoinsText && engine::Prefs().GetInt(SavedProgress::kMyCoins) != shownCoins) ShowCoins();
    if (backKeyLatched || !engine::Input::GetKey(engine::Input::kBackKey)) return;
    ShowExitDialog();
}

void MainMenuController::ShowExitDialog() {
    backKeyLatched = true;
    StartRoutine(ReleaseBackKeyLatch());
    // The menu's own dialog only: an interstitial over it would hide the question.
    platform::NativeUtility::ShowExitDialog();
}

engine::Routine MainMenuController::ReleaseBackKeyLatch() {
    co_await engine::WaitForSeconds(kExitDialogRepeat);
    backKeyLatched = false;
}

// Hiding the screen stops the latch's routine; without this the back key would stay dead when
// the player comes back to the menu within 2 s.
void MainMenuController::OnDisable() { backKeyLatched = false; }

void MainMenuController::PlayClick() {
    if (buttonSound) buttonSound->Play();
}

void MainMenuController::PlayButtonClicked() {
    if (!MenuRefs::Check(*this, "PlayButtonClicked",
                         {MENU_REF(vehicleSelection), MENU_REF(garage), MENU_REF(buttonSound)}))
        return;
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Right);
    PlayClick();
    vehicleSelection->SetActive(true);
    garage->SetActive(true);
    platform::CustomAnalytics::LogDesignEvent("Play_Button_Clicked");
    platform::AdsUtility::ShowAd(1);
    GetGameObject()->SetActive(false);
}

void MainMenuController::SettingButtonClicked() {
    if (!MenuRefs::Check(*this, "SettingButtonClicked", {MENU_REF(settingScreen), MENU_REF(buttonSound)})) return;
    PlayClick();
    settingScreen->SetActive(true);
}

void MainMenuController::CloseSettings() {
    if (!MenuRefs::Check(*this, "CloseSettings", {MENU_REF(settingScreen), MENU_REF(buttonSound)})) return;
    PlayClick();
    settingScreen->SetActive(false);
}

void MainMenuController::DailyReward() {
    if (!MenuRefs::Check(*this, "DailyReward", {MENU_REF(dailyRewardPanel)})) return;
    dailyRewardPanel->SetActive(true);
}

void MainMenuController::RateUsButtonClicked() {
    if (!MenuRefs::Check(*this, "RateUsButtonClicked", {MENU_REF(buttonSound)})) return;
    PlayClick();
    platform::ExternalLinks::Open(platform::ExternalLinks::Link::RateUs);
    platform::CustomAnalytics::LogDesignEvent("Rate_Button_Clicked");
}

void MainMenuController::PrivacyPolicyButton() {
    if (!MenuRefs::Check(*this, "PrivacyPolicyButton", {MENU_REF(buttonSound)})) return;
    PlayClick();
    ExternalLinks::Open(ExternalLinks::Link::PrivacyPolicy);
    platform::CustomAnalytics::LogDesignEvent("Privacy_Policy_Button_Clicked");
}

void MainMenuController::FacebookButton() {
    if (!MenuRefs::Check(*this, "FacebookButton", {MENU_REF(buttonSound)})) return;
    PlayClick();
    ExternalLinks::Open(ExternalLinks::Link::Facebook);
}

void MainMenuController::YouTubeButton() {
    if (!MenuRefs::Check(*this, "YouTubeButton", {MENU_REF(buttonSound)})) return;
    PlayClick();
    ExternalLinks::Open(ExternalLinks::Link::YouTube);
}

void MainMenuController::MoreGames() {
    if (!MenuRefs::Check(*this, "MoreGames", {MENU_REF(buttonSound)})) return;
    PlayClick();
    ExternalLinks::Open(ExternalLinks::Link::MoreGames);
    platform::CustomAnalytics::LogDesignEvent("More_Games_Button_Clicked");
}

void MainMenuController::BannerDelay() { platform::AdsUtility::ShowBanner(); }

}  // namespace game
