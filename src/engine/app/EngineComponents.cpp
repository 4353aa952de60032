/*
 * Gathers component registration into one call that runs five modules in a fixed order.
 */
#include "engine/app/EngineComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
}

}  // namespace engine
