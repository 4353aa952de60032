/*
 * Registers the gameplay components under the start orders of the StartOrder table and binds the
 * methods that are called by name. The table is applied again at the end, because types registered
 * earlier did not necessarily take their order from it.
 */
#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/gameplay/GameManagerController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StartOrder.h"
#include "game/gameplay/VehicleManagerController.h"

namespace game {

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameManagerController>(StartOrder::For(GameManagerController::kTypeName));
    ComponentRegistry::Register<VehicleManagerController>(StartOrder::For(VehicleManagerController::kTypeName));
    ComponentRegistry::Register<LevelController>(StartOrder::For(LevelController::kTypeName));
    LevelController::RegisterOperations();
    VehicleManagerController::RegisterOperations();
    // The HUD may be registered before this runs.
    StartOrder::ApplyToRegistered();
}

}  // namespace game
