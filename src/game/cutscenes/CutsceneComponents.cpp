/*
 * Registers the two cut scene components and binds StartingCutScene's four entry points by type
 * and method name, so that callers which hold only names can reach them.
 */
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "game/GameComponents.h"
#include "game/cutscenes/StartingCutScene.h"
#include "game/cutscenes/StuntIntroCutScene.h"

namespace game {

void RegisterCutsceneComponents() {
    using engine::MethodRegistry;
    engine::ComponentRegistry::Register<StartingCutScene>();
    // No methods are bound for this one: its own Start runs the whole intro.
    engine::ComponentRegistry::Register<StuntIntroCutScene>();
    // Reached from the driver's path (waypoint events) and the cut scene's controls.
    MethodRegistry::Bind<&StartingCutScene::OnCall>(StartingCutScene::kTypeName, "OnCall");
    MethodRegistry::Bind<&StartingCutScene::OnCallPicked>(StartingCutScene::kTypeName, "OnCallPicked");
    MethodRegistry::Bind<&StartingCutScene::OnCarReach>(StartingCutScene::kTypeName, "OnCarReach");
    MethodRegistry::Bind<&StartingCutScene::SkipCutScene>(StartingCutScene::kTypeName, "SkipCutScene");
}

}  // namespace game
