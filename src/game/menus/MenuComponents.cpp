/*
 * Makes the menu screens known to the engine in two passes: first each component type, then the
 * methods that can be called by name on those types that offer them. A new menu component needs a
 * line in the first list, and one in the second if it has operations to bind.
 */
#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/menus/BackScreenHandler.h"
#include "game/menus/DailyRewardController.h"
#include "game/menus/ExitDialogController.h"
#include "game/menus/DailyRewardTotal.h"
#include "game/menus/LevelSelectionController.h"
#include "game/menus/LoadingProgressBar.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/ModeSelectionController.h"
#include "game/menus/SettingsScreen.h"
#include "game/menus/VehicleSelectionController.h"

namespace game {

void RegisterMenuComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainMenuController>();
    ComponentRegistry::Register<BackScreenHandler>();
    ComponentRegistry::Register<DailyRewardController>();
    ComponentRegistry::Register<DailyRewardTotal>();
    ComponentRegistry::Register<ModeSelectionController>();
    ComponentRegistry::Register<VehicleSelectionController>();
    ComponentRegistry::Register<LevelSelectionController>();
    ComponentRegistry::Register<LoadingProgressBar>();
    ComponentRegistry::Register<ExitDialogController>();
    ComponentRegistry::Register<SettingsScreen>();
    // DailyRewardTotal and LoadingProgressBar are registered above but have no line here, as no
    // operations are bound for them. Each call below binds its class's methods under that class's
    // type name, paired with a string that callers must match exactly.
    MainMenuController::RegisterOperations();
    BackScreenHandler::RegisterOperations();
    DailyRewardController::RegisterOperations();
    ModeSelectionController::RegisterOperations();
    VehicleSelectionController::RegisterOperations();
    LevelSelectionController::RegisterOperations();
    ExitDialogController::RegisterOperations();
    SettingsScreen::RegisterOperations();
}

}  // namespace game
