/*
 * Makes the vehicle components known to the engine in one call: the types go to the component
 * registry, and three of their methods are bound to string names, through which a button or a
 * script can call them.
 */
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/EngineHum.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/HardHitFeedback.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "platform/vehicle/TyreMarks.h"
#include "platform/vehicle/WheelVisuals.h"

namespace platform {

void RegisterVehicleComponents() {
    engine::ComponentRegistry::Register<CarController>();
    engine::ComponentRegistry::Register<FollowCamera>();
    engine::ComponentRegistry::Register<Dashboard>();
    engine::ComponentRegistry::Register<HardHitFeedback>();
    engine::ComponentRegistry::Register<KeyboardDriving>();
    engine::ComponentRegistry::Register<TyreMarks>();
    engine::ComponentRegistry::Register<WheelVisuals>();
    engine::ComponentRegistry::Register<EngineHum>();

    // The HUD's camera button, and a reset button or scenario script for a stuck car.
    engine::MethodRegistry::Bind<&FollowCamera::NextMode>("FollowCamera", "NextMode");
    // The two strings are separate from the member pointer and the compiler does not compare them,
    // so renaming the C++ method leaves the bound name as it was.
    engine::MethodRegistry::Bind<&FollowCamera::ResetCamera>("FollowCamera", "ResetCamera");
    engine::MethodRegistry::Bind<&CarController::ResetVehicle>("CarController", "ResetVehicle");
}

}  // namespace platform
