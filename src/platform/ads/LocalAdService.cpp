/*
 * Simulates an ad network as plain state: one full-screen overlay at a time, plus independent
 * flags for the small banner, the large banner, the native ad and a loaded rewarded video. Show
 * calls check their placement and, for overlays, go through MakeRoomFor before they change
 * anything else. Interstitials end through CloseInterstitial after a delay or give way to the next
 * overlay, while a rewarded video ends through CompleteRewardedVideo, which notifies listeners. A
 * rewarded video has to be loaded before it can show, and showing it uses it up.
 */
#include "platform/ads/LocalAdService.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "platform/native/ExternalLinks.h"

namespace platform {

LocalAdService& LocalAdService::Instance() {
    static LocalAdService service;
    return service;
}

// Both flags are set before the event is raised, so listeners already see the service as started
// with the new consent.
void LocalAdService::Initialize(bool consent) {
    initialized_ = true;
    consent_ = consent;
    engine::DebugLog::Info("Ads: initialised ({} consent)", consent ? "with" : "without");
    Initialized.Raise();
}

// With six placements, 0 to 5 pass, while -1 and 6 are logged and refused.
bool LocalAdService::CheckPlacement(int placement, const char* what) const {
    if (placement >= 0 && placement < kPlacementCount) return true;
    engine::DebugLog::Error("Ads: no placement {} for {} (placements are 0 to {})", placement, what,
                            kPlacementCount - 1);
    return false;
}

// Has a side effect on success: it clears the overlay, so the caller is expected to set the new
// one straight after.
bool LocalAdService::MakeRoomFor(const char* what, int placement) {
    if (overlay_ == Overlay::RewardedVideo) {
        engine::DebugLog::Error("Ads: a rewarded video is playing; {} at placement {} not shown", what, placement);
        return false;
    }
    // The game only asks for an ad from a screen the player can touch, so an interstitial still
    // up has been dismissed by then (headless runs have no hand to press its close control).
    overlay_ = Overlay::None;
    return true;
}

bool LocalAdService::ShowInterstitial(int placement) {
    // The placement is checked first, so a bad number fails before MakeRoomFor can take down an
    // interstitial still up.
    if (!CheckPlacement(placement, "an interstitial") || !MakeRoomFor("interstitial", placement)) return false;
    overlay_ = Overlay::Interstitial;
    overlayShownAt_ = engine::Time::RealNow();
    lastInterstitialPlacement_ = placement;
    ++interstitialCount_;
    engine::DebugLog::Info("Ads: interstitial at placement {}", placement);
    return true;
}

// Shown at 10.0 and asked at 11.2, it gives 10.0 + 3.0 - 11.2 = 1.8; from 13.0 on it stays at 0.
// It is also 0 with no interstitial up, so 0 alone does not mean there is one to close.
double LocalAdService::InterstitialSecondsLeft() const {
    if (overlay_ != Overlay::Interstitial) return 0;
    return std::max(0.0, overlayShownAt_ + kInterstitialCloseDelay - engine::Time::RealNow());
}

bool LocalAdService::CanCloseInterstitial() const {
    // The epsilon lets the close control work when rounding leaves a tiny remainder at the
    // three-second mark.
    return overlay_ == Overlay::Interstitial && InterstitialSecondsLeft() <= engine::Time::kEpsilon;
}

bool LocalAdService::CloseInterstitial() {
    if (!CanCloseInterstitial()) return false;
    overlay_ = Overlay::None;
    return true;
}

void LocalAdService::ShowBanner(int placement) {
    if (placement != kBannerPlacement) {
        engine::DebugLog::Error("Ads: banners show at placement {} only, not {}", kBannerPlacement, placement);
        return;
    }
    bannerShown_ = true;
}

void LocalAdService::HideBanner() { bannerShown_ = false; }

void LocalAdService::LoadLargeBanner(LargeBanner banner) { largeBanner_ = std::move(banner); }

void LocalAdService::DestroyLargeBanner() { largeBanner_.reset(); }

void LocalAdService::ShowNativeAd(int placement) {
    if (placement != kNativePlacement) {
        engine::DebugLog::Error("Ads: the native ad is at placement {} only, not {}", kNativePlacement, placement);
        return;
    }
    nativeShown_ = true;
}

void LocalAdService::HideNativeAd(int placement) {
    // Other placements are ignored without a log entry, unlike in ShowNativeAd.
    if (placement == kNativePlacement) nativeShown_ = false;
}

bool LocalAdService::IsRewardedReady(int placement) const {
    return placement == kRewardedPlacement && rewardedLoaded_;
}

void LocalAdService::RequestRewardedVideo(int placement) {
    if (placement != kRewardedPlacement) {
        engine::DebugLog::Error("Ads: rewarded videos are at placement {} only, not {}", kRewardedPlacement,
                                placement);
        return;
    }
    ++rewardedRequests_;
    // Loaded is a flag, not a count: two requests in a row still give one video. An unfilled
    // request is counted all the same.
    if (rewardedFill_) rewardedLoaded_ = true;
}

bool LocalAdService::ShowRewardedVideo(int placement) {
    if (!IsRewardedReady(placement)) {
        engine::DebugLog::Error("Ads: no rewarded video is ready at placement {}", placement);
        return false;
    }
    // Possible when the next video was requested while one is playing; returning here keeps that
    // loaded video for later.
    if (!MakeRoomFor("rewarded video", placement)) return false;
    rewardedLoaded_ = false;  // a video plays once; the next one is requested
    overlay_ = Overlay::RewardedVideo;
    overlayShownAt_ = engine::Time::RealNow();
    engine::DebugLog::Info("Ads: rewarded video showing");
    return true;
}

bool LocalAdService::CompleteRewardedVideo() {
    if (overlay_ != Overlay::RewardedVideo) return false;
    // Cleared before the event, so a listener can show another ad from its handler without being
    // refused by MakeRoomFor.
    overlay_ = Overlay::None;
    RewardedVideoCompleted.Raise();
    return true;
}

// Turning the fill off also drops a loaded video; turning it on loads nothing until the next
// request.
void LocalAdService::SetRewardedFill(bool available) {
    rewardedFill_ = available;
    if (!available) rewardedLoaded_ = false;
}

std::string LocalAdService::RateUsAddress() const { return ExternalLinks::Address(ExternalLinks::Link::RateUs); }

// These values repeat the member initialisers in the header and have to stay equal to them. A
// fresh service starts with a video loaded, so one can show before any request.
void LocalAdService::Reset() {
    RewardedVideoCompleted.Clear();
    Initialized.Clear();
    initialized_ = false;
    consent_ = false;
    overlay_ = Overlay::None;
    overlayShownAt_ = 0;
    lastInterstitialPlacement_ = -1;
    interstitialCount_ = 0;
    bannerShown_ = false;
    nativeShown_ = false;
    largeBanner_.reset();
    rewardedLoaded_ = true;
    rewardedFill_ = true;
    rewardedRequests_ = 0;
}

}  // namespace platform
