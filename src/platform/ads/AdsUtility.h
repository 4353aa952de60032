#pragma once
#include "platform/ads/BigBannerPosition.h"

namespace platform {

// The game's ad calls in one place. Placements: 0 exit and banner, 1 main-menu Play, 2 level
// end, 3 pause, 4 rewarded video, 5 level start.
class AdsUtility {
public:
    static constexpr const char* kNoVideoToast = "No Video is Availble, Please Try Later.";

    // Every third call shows the placement-0 interstitial instead of `index`.
    static inline int adCounter = 0;

    static void ShowAd(int index);
    static void ShowBanner();
    static void HideBanner();
    static void ShowBigBanner(BigBannerPosition position);
    static void HideBigBanner();
    // Shows the placement-4 video and requests the next; with none ready, requests one and tells
    // the player to try later.
    static void ShowRewardedVideo();
    static void ShowExitAd();
};

}  // namespace platform
