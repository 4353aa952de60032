/*
 * Stops and restarts a traffic car as others enter and leave its trigger volume, and switches its
 * indicator. Both trigger handlers first pass the collider through InOwnVolume, then act on its
 * tag.
 */
#include "game/world/CharacterManagerController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void CharacterManagerController::Start() { trafficController.Reset(GetComponent<TrafficCarController>()); }

// Reports a missing controller at each use and returns null, so callers must test the result.
TrafficCarController* CharacterManagerController::Controller() {
    TrafficCarController* controller = trafficController.Get();
    if (!controller)
        engine::DebugLog::Error("CharacterManagerController on {}: no TrafficCarController on the car",
                                GetGameObject()->Path());
    return controller;
}

void CharacterManagerController::OnTriggerEnter(engine::Collider* other) {
    if (!TrafficCarController::InOwnVolume(other)) return;
    // Only traffic stops the car, but the indicator below is shown for whatever passed the volume
    // test.
    if (other->GetGameObject()->CompareTag(kTrafficTag))
        if (TrafficCarController* controller = Controller()) controller->StopMoving();
    ShowIndicator(true);
}

void CharacterManagerController::OnTriggerExit(engine::Collider* other) {
    if (!TrafficCarController::InOwnVolume(other)) return;
    if (other->GetGameObject()->CompareTag(kTrafficTag)) {
        if (TrafficCarController* controller = Controller()) controller->StartMoving();
        return;
    }
    ShowIndicator(false);
}

// The indicator is found by position, so placing another child first would switch that one
// instead.
void CharacterManagerController::ShowIndicator(bool shown) {
    engine::GameObject* indicator = GetGameObject()->GetChild(0);
    if (!indicator) {
        engine::DebugLog::Error("CharacterManagerController on {}: the car has no first child to use as its indicator",
                                GetGameObject()->Path());
        return;
    }
    indicator->SetActive(shown);
}

}  // namespace game
