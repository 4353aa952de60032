/*
 * Registers the core component types with the engine's ComponentRegistry in a single call, event
 * hubs as well as level data. Only types are passed here and no component is created, so a scene
 * must still hold the instances that EventHub's Instance() searches for.
 */
#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/ObjectivesModel.h"
#include "game/core/PointModel.h"
#include "game/core/SoundDelegate.h"
#include "game/core/VehicleDelegates.h"

namespace game {

void RegisterCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameDelegates>();
    ComponentRegistry::Register<LevelDelegates>();
    ComponentRegistry::Register<SoundDelegate>();
    ComponentRegistry::Register<VehicleDelegates>();
    ComponentRegistry::Register<LevelModel>();
    ComponentRegistry::Register<PointModel>();
    ComponentRegistry::Register<ObjectivesModel>();
}

}  // namespace game
