/*
 * Registers the consent dialog's component type together with the operations it offers for
 * binding.
 */
#include "engine/object/ComponentRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/ads/ConsentDialog.h"

namespace platform {

void RegisterAdsComponents() {
    engine::ComponentRegistry::Register<ConsentDialog>();
    ConsentDialog::RegisterOperations();
}

}  // namespace platform
