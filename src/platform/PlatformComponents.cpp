/*
 * Gathers the platform layer's separate registration functions behind one call for startup code.
 */
#include "platform/PlatformComponents.h"

namespace platform {

void RegisterPlatformComponents() {
    RegisterAdsComponents();
    RegisterVehicleComponents();
    RegisterMinimapComponents();
    RegisterPathComponents();
    RegisterTweenComponents();
    RegisterRewardsComponents();
}

}  // namespace platform
