/*
 * Raises the checkpoint sound when the player's vehicle passes, then retires the checkpoint.
 */
#include "game/world/checkPointCollision.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"
#include "game/world/PickupTag.h"

namespace game {

void checkPointCollision::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->CheckPoitSound.Raise();
    else
        engine::DebugLog::Error("checkPointCollision: no SoundDelegate hub in the scene; {} is passed silently",
                                GetGameObject()->Path());
    // Switching the object off keeps the checkpoint from sounding twice, and it happens even when
    // no sound hub was found.
    GetGameObject()->SetActive(false);
}

}  // namespace game
