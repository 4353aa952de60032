/*
 * Registers the HUD's component types with the engine's component registry in one call, and has
 * the two that expose named operations bind them right after their type.
 */
#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/gameplay/StartOrder.h"
#include "game/hud/HudController.h"
#include "game/hud/ResetVehicleControl.h"
#include "game/hud/CollectedBarsAtStart.h"
#include "game/hud/FirstTimeGuide.h"
#include "game/hud/MapGuide.h"
#include "game/hud/SteeringWheel.h"

namespace game {

void RegisterHudComponents() {
    // Of the six types, this one alone passes an explicit start order, looked up by its name.
    engine::ComponentRegistry::Register<HudController>(StartOrder::For("HudController"));
    // Binds methods under HudController::kTypeName; a new one needs its own Bind line there to be
    // reachable by name.
    HudController::RegisterOperations();
    engine::ComponentRegistry::Register<CollectedBarsAtStart>();
    engine::ComponentRegistry::Register<FirstTimeGuide>();
    engine::ComponentRegistry::Register<MapGuide>();
    engine::ComponentRegistry::Register<SteeringWheel>();
    engine::ComponentRegistry::Register<ResetVehicleControl>();
    ResetVehicleControl::RegisterOperations();
}

}  // namespace game
