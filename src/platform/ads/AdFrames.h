#pragma once
#include <optional>

#include "engine/app/DeviceInfo.h"
#include "engine/ui/UiRect.h"
#include "platform/ads/LocalAdService.h"

namespace platform {

// Where the ad frames lie on the screen, in screen pixels with the origin at the lower left (as
// UiRect): the one answer that the overlay drawing them and the screens keeping clear of them
// share. The banner takes a strip at the bottom centre, sized in the overlays' units like the rest
// of what they draw; the large banner is the rectangle of its request, which ad networks give in
// density-independent pixels from the upper left.
class AdFrames {
public:
    static constexpr float kBannerWidthUnits = 440;
    static constexpr float kBannerHeightUnits = 60;

    struct Shown {
        std::optional<engine::UiRect> banner;
        std::optional<engine::UiRect> largeBanner;
    };

    static engine::UiRect Banner(const engine::DeviceInfo& device);
    static engine::UiRect LargeBanner(const LocalAdService::Rect& request, const engine::DeviceInfo& device);
    // The frames the ad service shows at this moment.
    static Shown OnScreen(const engine::DeviceInfo& device);
    // Screen pixels per density-independent pixel (dpi / 160; 1 for a screen that reports none).
    static double Density(const engine::DeviceInfo& device);
};

}  // namespace platform
