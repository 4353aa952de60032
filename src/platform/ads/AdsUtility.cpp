/*
 * Forwards the game's ad requests to the local ad service and the big banner. Interstitials share
 * one counter that overrides the placement on every third call.
 */
#include "platform/ads/AdsUtility.h"

#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/NativeUtility.h"

namespace platform {

void AdsUtility::ShowAd(int index) {
    ++adCounter;
    // Starting from 0, the first two calls use the given index; the third uses placement 0 and
    // resets the counter.
    if (adCounter >= 3) {
        LocalAdService::Instance().ShowInterstitial(0);
        adCounter = 0;
        return;
    }
    LocalAdService::Instance().ShowInterstitial(index);
}

void AdsUtility::ShowBanner() { LocalAdService::Instance().ShowBanner(LocalAdService::kBannerPlacement); }

void AdsUtility::HideBanner() { LocalAdService::Instance().HideBanner(); }

void AdsUtility::ShowBigBanner(BigBannerPosition position) { BigBannerAd::Instance().Show(position); }

void AdsUtility::HideBigBanner() { BigBannerAd::Instance().Hide(); }

void AdsUtility::ShowRewardedVideo() {
    LocalAdService& ads = LocalAdService::Instance();
    constexpr int placement = LocalAdService::kRewardedPlacement;
    if (ads.IsRewardedReady(placement)) {
        ads.ShowRewardedVideo(placement);
        // Requests the next video right after showing this one; when none is ready, the other path
        // requests one and tells the player.
        ads.RequestRewardedVideo(placement);
        return;
    }
    ads.RequestRewardedVideo(placement);
    NativeUtility::ShowToast(kNoVideoToast);
}

void AdsUtility::ShowExitAd() {
    NativeUtility::ShowExitDialog();
    // This counts towards the shared counter too, though the placement is 0 either way.
    ShowAd(0);
}

}  // namespace platform
