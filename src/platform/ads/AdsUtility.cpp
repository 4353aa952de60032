#include "platform/ads/AdsUtility.h"

#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/NativeUtility.h"

namespace platform {

void AdsUtility::showAd(int index) {
    ++ad_Counter;
    if (ad_Counter >= 3) {
        LocalAdService::Instance().ShowInterstitial(0);
        ad_Counter = 0;
        return;
    }
    LocalAdService::Instance().ShowInterstitial(index);
}

void AdsUtility::showBanner() { LocalAdService::Instance().ShowBanner(LocalAdService::kBannerPlacement); }

void AdsUtility::hideBanner() { LocalAdService::Instance().HideBanner(); }

void AdsUtility::showBigBanner(BigBannerPosition position) { BigBannerAd::Instance().Show(position); }

void AdsUtility::hideBigBanner() { BigBannerAd::Instance().Hide(); }

void AdsUtility::showRewardedVideo() {
    LocalAdService& ads = LocalAdService::Instance();
    constexpr int placement = LocalAdService::kRewardedPlacement;
    if (ads.IsRewardedReady(placement)) {
        ads.ShowRewardedVideo(placement);
        ads.RequestRewardedVideo(placement);
        return;
    }
    ads.RequestRewardedVideo(placement);
    NativeUtility::showToast(kNoVideoToast);
}

void AdsUtility::showExitAd() {
    NativeUtility::showExitDialog();
    showAd(0);
}

}  // namespace platform
