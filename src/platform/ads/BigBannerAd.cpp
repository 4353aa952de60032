/*
 * Turns the screen's pixel size and dpi into a rectangle and hands it, with the unit id and
 * extras, to LocalAdService, which holds the banner. Show reads the consent flag on each call, so
 * a changed answer reaches the next banner, not one already loaded.
 */
#include "platform/ads/BigBannerAd.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"

namespace platform {

BigBannerAd& BigBannerAd::Instance() {
    static BigBannerAd banner;
    return banner;
}

// A 1920x1080 screen at 320 dpi has density 2, so 960x540 units: the banner is 320x270 at y 135,
// with x 48 on the left or 592 on the right.
LocalAdService::Rect BigBannerAd::Geometry(BigBannerPosition position, const engine::DeviceInfo& device) {
    double density = device.dpi / 160.0;
    if (density <= 0) {
        engine::DebugLog::Error("BigBannerAd: the screen reports {} dpi; sizing at 160", device.dpi);
        density = 1;
    }
    const int w = static_cast<int>(device.screenWidth / density);
    const int h = static_cast<int>(device.screenHeight / density);
    LocalAdService::Rect rect;
    rect.width = w / 3;
    rect.height = static_cast<int>(h * 0.5);
    switch (position) {
        case BigBannerPosition::Left:
            rect.x = w / 20;
            rect.y = h / 2 - rect.height / 2;
            break;
        case BigBannerPosition::Right:
            rect.x = w - w / 20 - rect.width;
            rect.y = h / 2 - rect.height / 2;
            break;
        default:
            break;  // top-left corner
    }
    return rect;
}

void BigBannerAd::Show(BigBannerPosition position) {
    LocalAdService& ads = LocalAdService::Instance();
    // The old banner goes before the engine check, so a Show that fails there leaves none on
    // screen.
    if (ads.CurrentLargeBanner()) ads.DestroyLargeBanner();
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        engine::DebugLog::Error("BigBannerAd: no engine running; the large banner is not shown");
        return;
    }
    LocalAdService::LargeBanner banner;
    banner.rect = Geometry(position, running->Device());
    banner.unitId = BigBannerId;
    if (!consent) banner.extras.emplace("npa", "1");
    ads.LoadLargeBanner(std::move(banner));
}

void BigBannerAd::Hide() { LocalAdService::Instance().DestroyLargeBanner(); }

}  // namespace platform
