#pragma once
#include <string_view>

#include "engine/app/DeviceInfo.h"
#include "platform/ads/BigBannerPosition.h"
#include "platform/ads/LocalAdService.h"

namespace platform {

// The large banner of the pause and level-end screens. One instance serves the whole run: scene
// components end with their scene, this outlives them, so it is a plain singleton.
class BigBannerAd {
public:
    static constexpr std::string_view BigBannerId = "citycab-big-banner";

    // Copied from the consent answer when the ad service starts; false asks for non-personalised
    // ads ("npa" = "1").
    static inline bool consent = true;

    static BigBannerAd& Instance();

    // Size and place in density-independent units: a third of the width, half the height,
    // centred vertically, a twentieth of the width from the chosen edge.
    static LocalAdService::Rect Geometry(BigBannerPosition position, const engine::DeviceInfo& device);

    // Destroys the banner on screen, if any, then creates and loads a new one.
    void Show(BigBannerPosition position);
    // Hides and destroys it.
    void Hide();

private:
    BigBannerAd() = default;
};

}  // namespace platform
