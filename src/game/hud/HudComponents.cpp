#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/gameplay/StartOrder.h"
#include "game/hud/GPUIController.h"
#include "game/hud/ResetVehicleControl.h"
#include "game/hud/ShowCollectedBars.h"

namespace game {

void RegisterHudComponents() {
    engine::ComponentRegistry::Register<GPUIController>(StartOrder::For("GPUIController"));
    GPUIController::RegisterOperations();
    engine::ComponentRegistry::Register<ShowCollectedBars>();
    engine::ComponentRegistry::Register<ResetVehicleControl>();
    ResetVehicleControl::RegisterOperations();
}

}  // namespace game
