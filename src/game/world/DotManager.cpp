/*
 * Reads at start whether the sprite on its own object is visible and passes that flag to the
 * vehicle hub through Report.
 */
#include "game/world/DotManager.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/VehicleDelegates.h"

namespace game {

void DotManager::Start() {
    const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    // Returns before Report, so a missing sprite raises no event instead of passing for an
    // invisible one.
    if (!sprite) {
        engine::DebugLog::Error("DotManager on {}: no SpriteRenderer on the marker; its visibility is not reported",
                                GetGameObject()->Path());
        return;
    }
    Report(sprite->IsVisible());
}

void DotManager::Report(bool visible) {
    VehicleDelegates* vehicles = VehicleDelegates::Instance();
    if (!vehicles) {
        engine::DebugLog::Error("DotManager on {}: no VehicleDelegates hub in the scene; DestionationVisible not raised",
                                GetGameObject()->Path());
        return;
    }
    // Raised for false as well as true, so listeners learn of both states.
    vehicles->DestionationVisible.Raise(visible);
}

}  // namespace game
