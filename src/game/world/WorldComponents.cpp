#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "game/GameComponents.h"
#include "game/world/CarHitReporter.h"
#include "game/world/ChaseDriver.h"
#include "game/world/ChaseRoute.h"
#include "game/world/Destructible.h"
#include "game/world/FallingFailure.h"
#include "game/world/JumpSlowMotion.h"
#include "game/world/ParkingManagerController.h"
#include "game/world/Passenger.h"
#include "game/world/RiderController.h"
#include "game/world/WaterSplash.h"
#include "game/world/WinConfetti.h"

namespace game {

// The world actors of the level flow: parking spots, the rider and the passengers, the failure
// triggers, the jump slow motion, destructible props, the hit reporter of the player's vehicle,
// the chase vehicles' routes, and the splash and the confetti.
void RegisterWorldComponents() {
    using engine::ComponentRegistry;
    using engine::MethodRegistry;
    ComponentRegistry::Register<ParkingManagerController>();
    ComponentRegistry::Register<RiderController>();
    ComponentRegistry::Register<Passenger>();
    ComponentRegistry::Register<FallingFailure>();
    ComponentRegistry::Register<JumpSlowMotion>();
    ComponentRegistry::Register<Destructible>();
    ComponentRegistry::Register<CarHitReporter>();
    ComponentRegistry::Register<ChaseRoute>();
    ComponentRegistry::Register<ChaseDriver>();
    ComponentRegistry::Register<WaterSplash>();
    ComponentRegistry::Register<WinConfetti>();

    MethodRegistry::Bind<&Passenger::Walk>(Passenger::kTypeName, "Walk");
    MethodRegistry::Bind<&ParkingManagerController::LevelComplete>(ParkingManagerController::kTypeName, "LevelComplete");
    MethodRegistry::Bind<&RiderController::ActivateRider>(RiderController::kTypeName, "ActivateRider");
}

}  // namespace game
