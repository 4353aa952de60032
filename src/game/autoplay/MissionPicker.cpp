/*
 * Decides what the driver should head for from the scene as it stands, keeping no state between
 * calls. Pick finds the level in play, then tries the kinds of goal in a fixed order and returns
 * the first that applies; a default Goal of Kind::None means there is nothing to do. Since the
 * choice is made afresh on each call, a spot that becomes reached or hidden gives way to the next
 * one.
 */
#include "game/autoplay/MissionPicker.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/RacingLine.h"
#include "game/core/LevelModel.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/ParkingManagerController.h"

namespace game {

namespace {
// Positions among the level object's children, so the order of those children matters.
constexpr size_t kPickupContainer = 1;
constexpr size_t kDropoffContainer = 2;
}  // namespace

LevelModel* MissionPicker::ActiveLevel(const engine::Scene& scene) {
    // The vehicle manager already holds the level in play; searching the whole scene every
    // frame would cost more than the rest of the driver.
    const VehicleManagerController* manager = VehicleManagerController::current.Get();
    // The manager's level counts only if the manager sits in the scene asked about.
    LevelModel* level = manager && manager->GetScene() == &scene ? manager->levelModel.Get() : nullptr;
    if (level && level->IsActiveAndEnabled()) return level;
    return scene.FindFirstActive<LevelModel>();
}

MissionPicker::Goal MissionPicker::Pick(const engine::Scene& scene) {
    LevelModel* level = ActiveLevel(scene);
    if (!level) return {};
    engine::GameObject& levelObject = *level->GetGameObject();
    for (const auto& child : levelObject.Children())  // a stunt level's line is one of its own children
        if (auto* line = child->GetComponent<RacingLine>()) return {Kind::FollowLine, child.get(), line, false};
    // With no chase vehicle out yet, a cop level falls through to the parking spots below.
    if (level->isCop)
        if (engine::GameObject* chase = ChaseVehicle()) return {Kind::Ram, chase, nullptr, false};
    if (engine::GameObject* spot = OpenSpot(levelObject.GetChild(kPickupContainer))) return {Kind::Park, spot, nullptr, false};
    if (engine::GameObject* spot = OpenSpot(levelObject.GetChild(kDropoffContainer))) return {Kind::Park, spot, nullptr, true};
    return {};
}

engine::GameObject* MissionPicker::ChaseVehicle() {
    const VehicleManagerController* manager = VehicleManagerController::current.Get();
    engine::GameObject* chase = manager ? manager->otherVehicleGO.Get() : nullptr;
    return chase && chase->ActiveInHierarchy() ? chase : nullptr;
}

engine::GameObject* MissionPicker::OpenSpot(engine::GameObject* container) {
    if (!container || !container->ActiveInHierarchy()) return nullptr;
    for (const auto& child : container->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        // A spot must be shown, enabled and unreached; the first such child wins, so child order
        // sets the order of visits.
        const auto* spot = child->GetComponent<ParkingManagerController>();
        if (spot && spot->Enabled() && !spot->isReached) return child.get();
    }
    return nullptr;
}

}  // namespace game
