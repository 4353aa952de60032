/*
 * Registers the daily rewards component type and binds its button operations by name.
 */
#include "engine/object/ComponentRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/rewards/DailyRewards.h"

namespace platform {

void RegisterRewardsComponents() {
    engine::ComponentRegistry::Register<DailyRewards>();
    DailyRewards::RegisterOperations();
}

}  // namespace platform
