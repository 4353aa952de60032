#include "platform/PlatformComponents.h"

namespace platform {

void RegisterPlatformComponents() {
    RegisterAdsComponents();
    RegisterVehicleComponents();
    RegisterMinimapComponents();
}

}  // namespace platform
