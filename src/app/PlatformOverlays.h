#pragma once

namespace engine {
class UiPainter;
}

namespace app {

// Draws what the platform layer shows outside the scene, from its state, above the game's UI:
// interstitial and rewarded ads with their countdown and close control, banners, the exit
// dialog and the toast. The platform keeps the state (headless runs have it too); this is only
// its face. Registered with engine::UiOverlays for as long as the object lives.
class PlatformOverlays {
public:
    static constexpr double kRewardedSeconds = 5.0;  // the local "video" runs this long

    PlatformOverlays();
    ~PlatformOverlays();
    PlatformOverlays(const PlatformOverlays&) = delete;
    PlatformOverlays& operator=(const PlatformOverlays&) = delete;

    void Draw(engine::UiPainter& painter);

private:
    void DrawInterstitial(engine::UiPainter& painter);
    void DrawRewarded(engine::UiPainter& painter);
    void DrawBanners(engine::UiPainter& painter);
    void DrawExitDialog(engine::UiPainter& painter);
    void DrawToast(engine::UiPainter& painter);

    int overlayId_ = 0;
    double rewardedSince_ = -1;  // real time the rewarded video showed up, -1 when none shows
};

}  // namespace app
