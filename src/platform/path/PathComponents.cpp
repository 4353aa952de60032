#include "platform/PlatformComponents.h"

namespace platform {

void RegisterPathComponents() {}

}  // namespace platform
