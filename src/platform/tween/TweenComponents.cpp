#include "platform/PlatformComponents.h"

namespace platform {

void RegisterTweenComponents() {}

}  // namespace platform
