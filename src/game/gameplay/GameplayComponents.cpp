#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/gameplay/GameManagerController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StartOrder.h"

namespace game {

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameManagerController>(StartOrder::For(GameManagerController::kTypeName));
    ComponentRegistry::Register<LevelController>(StartOrder::For(LevelController::kTypeName));
    LevelController::RegisterOperations();
    // The HUD and the vehicle manager may be registered before this runs.
    StartOrder::ApplyToRegistered();
}

}  // namespace game
