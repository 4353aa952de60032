/*
 * Binds the reset button's operation by name and passes a press on to the current vehicle manager.
 */
#include "game/hud/ResetVehicleControl.h"

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "game/gameplay/VehicleManagerController.h"

namespace game {

void ResetVehicleControl::RegisterOperations() {
    engine::MethodRegistry::Bind<&ResetVehicleControl::ResetVehicle>(kTypeName, "ResetVehicle");
}

void ResetVehicleControl::ResetVehicle() {
    VehicleManagerController* manager = VehicleManagerController::current.Get();
    // `current` is shared by all scenes, so a manager belonging to another scene is refused like a
    // missing one.
    if (!manager || manager->GetScene() != GetScene()) {
        engine::DebugLog::Error("ResetVehicleControl: no vehicle manager in this scene; nothing to right");
        return;
    }
    manager->ResetVehicleToStart();
}

}  // namespace game
