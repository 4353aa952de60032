/*
 * Opening the menu logs the event and swaps the small banner for the big one before asking for an
 * ad; closing hides the dialog and swaps the banners back.
 */
#include "game/hud/PauseMenu.h"

#include "platform/ads/AdsUtility.h"
#include "platform/analytics/CustomAnalytics.h"

namespace game {

namespace {
constexpr int kPauseAdPlacement = 3;
}

void PauseMenu::Open() {
    SetShown(pauseDialog, "pauseDialog", true);
    platform::CustomAnalytics::LogDesignEvent("Pause_Button_Clicked");
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Right);
    platform::AdsUtility::HideBanner();
    platform::AdsUtility::ShowAd(kPauseAdPlacement);
}

void PauseMenu::Close() {
    SetShown(pauseDialog, "pauseDialog", false);
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
}

}  // namespace game
