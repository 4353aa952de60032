#include "platform/PlatformComponents.h"

namespace platform {

// Tweens are made from code through the scene's TweenSystem (see TweenSystem.h) and live with
// the scene; there is no component type or bindable operation to register for them.
void RegisterTweenComponents() {}

}  // namespace platform
