/*
 * Converts ad sizes into screen pixel rectangles with a lower-left origin, and reports those for
 * the ads currently shown.
 */
#include "platform/ads/AdFrames.h"

#include "engine/ui/UiSystem.h"

namespace platform {

double AdFrames::Density(const engine::DeviceInfo& device) { return device.dpi > 0 ? device.dpi / 160.0 : 1.0; }

engine::UiRect AdFrames::Banner(const engine::DeviceInfo& device) {
    const float unit = engine::UiSystem::OverlayUnit(device.screenWidth, device.screenHeight, device.dpi);
    const float width = kBannerWidthUnits * unit, height = kBannerHeightUnits * unit;
    // Half the leftover width goes on each side: at unit 2 the banner is 880 wide, so a 1080
    // screen puts x at 100.
    return {(static_cast<float>(device.screenWidth) - width) * 0.5f, 0, width, height};
}

engine::UiRect AdFrames::LargeBanner(const LocalAdService::Rect& request, const engine::DeviceInfo& device) {
    const auto density = static_cast<float>(Density(device));
    const float top = static_cast<float>(request.y) * density, height = static_cast<float>(request.height) * density;
    // Flips the upper-left origin: at density 2, y 10 and height 50 become 20 and 100, so a
    // 2000-pixel screen puts the bottom edge at 1880.
    return {static_cast<float>(request.x) * density, static_cast<float>(device.screenHeight) - top - height,
            static_cast<float>(request.width) * density, height};
}

AdFrames::Shown AdFrames::OnScreen(const engine::DeviceInfo& device) {
    const LocalAdService& ads = LocalAdService::Instance();
    Shown shown;
    if (ads.IsBannerShown()) shown.banner = Banner(device);
    if (const auto& large = ads.CurrentLargeBanner()) shown.largeBanner = LargeBanner(large->rect, device);
    return shown;
}

}  // namespace platform
