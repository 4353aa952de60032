#include "platform/PlatformComponents.h"

namespace platform {

void RegisterRewardsComponents() {}

}  // namespace platform
