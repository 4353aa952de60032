#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/event/Event.h"

namespace platform {

// The ad mediation service, run locally: it keeps the full state of what a network would show
// (consent, interstitial and rewarded overlays, banners, the native ad) and raises the same
// notifications, so screens and tests behave as with a real network. Headless, rewarded videos
// are always filled and a showing video completes only through CompleteRewardedVideo() (the
// scenario command `ad-complete`). Drawing the overlays arrives with the UI.
//
// Placements: 0 exit and banner, 1 main-menu Play, 2 level end, 3 pause, 4 rewarded video,
// 5 level start.
class LocalAdService {
public:
    static constexpr int kPlacementCount = 6;
    static constexpr int kBannerPlacement = 0;
    static constexpr int kNativePlacement = 0;
    static constexpr int kRewardedPlacement = 4;
    static constexpr double kInterstitialCloseDelay = 3.0;  // real seconds before the close control

    enum class Overlay { None, Interstitial, RewardedVideo };

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    struct LargeBanner {
        Rect rect;
        std::string unitId;
        std::map<std::string, std::string> extras;  // request extras, e.g. "npa" = "1"
    };

    static LocalAdService& Instance();

    // Consent-aware start; raises Initialized every time.
    void Initialize(bool consent);
    bool IsInitialized() const { return initialized_; }
    bool HasConsent() const { return consent_; }

    // Interstitials: a full-screen overlay whose close control appears after 3 real seconds. A new
    // ad replaces an interstitial still up; nothing interrupts a rewarded video.
    bool ShowInterstitial(int placement);
    int LastInterstitialPlacement() const { return lastInterstitialPlacement_; }
    int InterstitialCount() const { return interstitialCount_; }
    double InterstitialSecondsLeft() const;
    bool CanCloseInterstitial() const;
    bool CloseInterstitial();

    Overlay CurrentOverlay() const { return overlay_; }

    // The small banner at placement 0.
    void ShowBanner(int placement = kBannerPlacement);
    void HideBanner();
    bool IsBannerShown() const { return bannerShown_; }

    // The large banner: one at a time; loading a new one replaces it.
    void LoadLargeBanner(LargeBanner banner);
    void DestroyLargeBanner();
    const std::optional<LargeBanner>& CurrentLargeBanner() const { return largeBanner_; }

    // The native ad of placement 0.
    void ShowNativeAd(int placement = kNativePlacement);
    void HideNativeAd(int placement = kNativePlacement);
    bool IsNativeAdShown() const { return nativeShown_; }

    // Rewarded videos at placement 4.
    bool IsRewardedReady(int placement = kRewardedPlacement) const;
    void RequestRewardedVideo(int placement = kRewardedPlacement);
    bool ShowRewardedVideo(int placement = kRewardedPlacement);
    bool IsRewardedShowing() const { return overlay_ == Overlay::RewardedVideo; }
    // Ends the showing video as watched to the end and raises RewardedVideoCompleted; false when
    // no video is showing.
    bool CompleteRewardedVideo();
    int RewardedRequestCount() const { return rewardedRequests_; }
    // Whether the network has videos to give (headless: yes); off, requests stay unfilled.
    void SetRewardedFill(bool available);

    std::string RateUsAddress() const;

    // Screens subscribe while enabled and Unsubscribe(this) when disabled.
    engine::Event<> RewardedVideoCompleted{nullptr, "LocalAdService.RewardedVideoCompleted"};
    engine::Event<> Initialized{nullptr, "LocalAdService.Initialized"};

    // Back to a fresh start, listeners included (tests).
    void Reset();

private:
    LocalAdService() = default;
    bool CheckPlacement(int placement, const char* what) const;
    bool MakeRoomFor(const char* what, int placement);

    bool initialized_ = false;
    bool consent_ = false;
    Overlay overlay_ = Overlay::None;
    double overlayShownAt_ = 0;
    int lastInterstitialPlacement_ = -1;
    int interstitialCount_ = 0;
    bool bannerShown_ = false;
    bool nativeShown_ = false;
    std::optional<LargeBanner> largeBanner_;
    bool rewardedLoaded_ = true;
    bool rewardedFill_ = true;
    int rewardedRequests_ = 0;
};

}  // namespace platform
