/*
 * Answers the player's vehicle entering the trigger by raising the checkpoint sound on the hub,
 * then switches the gate's object off.
 */
#include "game/world/CheckpointGate.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"
#include "game/world/PickupTag.h"

namespace game {

void CheckpointGate::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->CheckpointSound.Raise();
    else
        engine::DebugLog::Error("CheckpointGate: no SoundDelegate hub in the scene; {} is passed silently",
                                GetGameObject()->Path());
    // Reached with or without a hub, so a missing hub costs the sound but the gate still goes.
    GetGameObject()->SetActive(false);
}

}  // namespace game
