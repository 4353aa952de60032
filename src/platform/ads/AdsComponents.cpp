#include "engine/object/ComponentRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/ads/ConsentScript.h"

namespace platform {

void RegisterAdsComponents() {
    engine::ComponentRegistry::Register<ConsentScript>();
    ConsentScript::RegisterOperations();
}

}  // namespace platform
