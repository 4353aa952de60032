/*
 * Sends the sprite's visibility to the vehicle hub; the first state read in Start and the later
 * visibility callbacks all go through Report.
 */
#include "game/world/DestinationMarker.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/VehicleDelegates.h"

namespace game {

void DestinationMarker::Start() {
    const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    // Without a sprite there is no first state to read, so none is sent rather than a made-up
    // false.
    if (!sprite) {
        engine::DebugLog::Error("DestinationMarker on {}: no SpriteRenderer on the marker; its visibility is not reported",
                                GetGameObject()->Path());
        return;
    }
    Report(sprite->IsVisible());
}

void DestinationMarker::Report(bool visible) {
    VehicleDelegates* vehicles = VehicleDelegates::Instance();
    // With no hub the value is dropped, not kept; the next change looks the hub up again.
    if (!vehicles) {
        engine::DebugLog::Error("DestinationMarker on {}: no VehicleDelegates hub in the scene; DestinationVisible not raised",
                                GetGameObject()->Path());
        return;
    }
    vehicles->DestinationVisible.Raise(visible);
}

}  // namespace game
