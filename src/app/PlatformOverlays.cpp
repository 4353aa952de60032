/*
 * Paints the ads, the quit question and the toast over the game, reading the platform's state
 * afresh on each Draw and handing taps straight back to it. The object hooks itself into
 * UiOverlays when built and unhooks when destroyed. Draw goes from the banners up to the rewarded
 * video, so what comes later covers what came before. The full-screen overlays capture input
 * before they draw their own controls. The start of the rewarded countdown is the one thing
 * remembered from frame to frame.
 */
#include "app/PlatformOverlays.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiOverlays.h"
#include "engine/ui/UiPainter.h"
#include "platform/ads/AdFrames.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/NativeUtility.h"

namespace app {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiPainter;
using engine::UiRect;

constexpr Color kShade{0, 0, 0, 0.86f};
constexpr Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
constexpr Color kAccent{1.0f, 0.78f, 0.1f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.75f, 0.78f, 0.85f, 1};

UiRect WholeScreen(const UiPainter& p) { return {0, 0, p.Screen().x, p.Screen().y}; }

// A labelled control; true when tapped this frame.
bool ButtonControl(UiPainter& p, const UiRect& rect, std::string_view label, const Color& fill) {
    // Drawing and tap test are one call, so a control exists only in the frames that call this.
    p.FillRect(rect, fill, 10);
    p.Label(rect, label, 26, kWhite);
    return p.Tapped(rect);
}

}  // namespace

PlatformOverlays::PlatformOverlays() {
    // The callback holds a bare this, so the object must stay at its address until the destructor
    // removes the callback.
    overlayId_ = engine::UiOverlays::Add([this](UiPainter& p) { Draw(p); });
}

PlatformOverlays::~PlatformOverlays() { engine::UiOverlays::Remove(overlayId_); }

void PlatformOverlays::Draw(UiPainter& p) {
    DrawBanners(p);
    DrawToast(p);
    DrawExitDialog(p);
    DrawInterstitial(p);
    DrawRewarded(p);
}

void PlatformOverlays::DrawInterstitial(UiPainter& p) {
    auto& ads = platform::LocalAdService::Instance();
    if (ads.CurrentOverlay() != platform::LocalAdService::Overlay::Interstitial) return;
    p.CaptureInput();
    p.FillRect(WholeScreen(p), kShade);
    p.Label(p.Centered(0, 90, 900, 80), "Advertisement", 54, kAccent);
    p.Label(p.Centered(0, 10, 900, 60), "CityCab: the fastest fares in town", 30, kDim);
    if (!ads.CanCloseInterstitial()) {
        // Rounded up, so 0.2 s left still reads 1 and the text does not show 0 while the control
        // is withheld.
        int left = static_cast<int>(std::ceil(ads.InterstitialSecondsLeft()));
        p.Label(p.Centered(0, -120, 600, 50), fmt::format("You can close this in {}", left), 26, kDim);
        return;
    }
    // Half the screen in painter units, as Centered takes offsets from the middle. With a unit of
    // 1 on 1920x1080 the control's centre is (880, 480), leaving 25 units to the right and top
    // edges.
    float half = p.Screen().x / p.Unit() * 0.5f, top = p.Screen().y / p.Unit() * 0.5f;
    if (ButtonControl(p, p.Centered(half - 80, top - 60, 110, 70), "X", {0.75f, 0.2f, 0.2f, 1})) ads.CloseInterstitial();
}

void PlatformOverlays::DrawRewarded(UiPainter& p) {
    auto& ads = platform::LocalAdService::Instance();
    if (!ads.IsRewardedShowing()) {
        // Forgetting the start lets the next video count from its own first frame.
        rewardedSince_ = -1;
        return;
    }
    if (rewardedSince_ < 0) rewardedSince_ = engine::Time::RealNow();
    p.CaptureInput();
    p.FillRect(WholeScreen(p), kShade);
    p.Label(p.Centered(0, 90, 900, 80), "Rewarded video", 54, kAccent);
    // A video first drawn at real time 12.0 has 2.7 s left at 14.3 and reads 3; the claim button
    // comes at 17.0.
    double left = kRewardedSeconds - (engine::Time::RealNow() - rewardedSince_);
    if (left > 0) {
        p.Label(p.Centered(0, -40, 700, 50), fmt::format("Your reward in {}", static_cast<int>(std::ceil(left))), 30, kDim);
        return;
    }
    // The end of the countdown completes nothing by itself; the tap does.
    if (ButtonControl(p, p.Centered(0, -60, 360, 90), "Claim reward", {0.15f, 0.6f, 0.25f, 1})) ads.CompleteRewardedVideo();
}

void PlatformOverlays::DrawBanners(UiPainter& p) {
    const platform::AdFrames::Shown shown = platform::AdFrames::OnScreen(engine::Device());
    if (shown.banner) {
        p.FillRect(*shown.banner, kPanel);
        p.Label(*shown.banner, "Ad - CityCab Premium: no ads, all cabs", 20, kDim);
    }
    if (shown.largeBanner) {
        p.FillRect(*shown.largeBanner, kPanel);
        p.Label(*shown.largeBanner, "Ad", 30, kDim);
    }
}

void PlatformOverlays::DrawExitDialog(UiPainter& p) {
    if (!platform::NativeUtility::IsPlatformExitDialogShown()) return;
    p.CaptureInput();
    p.FillRect(WholeScreen(p), {0, 0, 0, 0.6f});
    p.FillRect(p.Centered(0, 0, 620, 300), kPanel, 16);
    p.Label(p.Centered(0, 70, 580, 80), "Quit the game?", 40, kWhite);
    // The else allows one answer a frame at the most; when Yes is tapped, No is neither drawn nor
    // tested.
    if (ButtonControl(p, p.Centered(-140, -70, 220, 84), "Yes", {0.7f, 0.2f, 0.2f, 1}))
        platform::NativeUtility::AnswerExitDialog(true);
    else if (ButtonControl(p, p.Centered(140, -70, 220, 84), "No", {0.2f, 0.45f, 0.75f, 1}))
        platform::NativeUtility::AnswerExitDialog(false);
}

void PlatformOverlays::DrawToast(UiPainter& p) {
    std::string_view toast = platform::NativeUtility::CurrentToast();
    if (toast.empty()) return;
    UiRect box = p.Centered(0, 0, 760, 70);
    // Centered serves for the width and the x position; y is then replaced by a distance from the
    // screen's zero edge, 220 pixels with a unit of 2.
    box.y = 110 * p.Unit();
    p.FillRect(box, {0.1f, 0.1f, 0.12f, 0.9f}, 30);
    p.Label(box, toast, 26, kWhite);
}

}  // namespace app
