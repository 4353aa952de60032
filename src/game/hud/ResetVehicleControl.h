#pragma once
#include "engine/object/Component.h"

namespace game {

// The HUD's reset button: rights the player's vehicle through the vehicle manager of the scene
// (VehicleManagerController::current), so the HUD prefab needs no path to it.
class ResetVehicleControl final : public engine::Component {
    CC_COMPONENT(ResetVehicleControl)
public:
    static void RegisterOperations();
    void ResetVehicle();
};

}  // namespace game
