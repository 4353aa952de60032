/*
 * Makes a traffic car wait for the player by pausing its path mover on entry and resuming it on
 * exit. Both handlers apply the same player check, so other contacts neither hold nor release the
 * car.
 */
#include "game/world/TrafficTrigger.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/world/TrafficCarController.h"
#include "platform/path/PathMover.h"

namespace game {

bool TrafficTrigger::IsPlayer(const engine::Collider* other) {
    // InOwnVolume must come first: it rejects a null collider or object before the tag is read.
    return TrafficCarController::InOwnVolume(other) && other->GetGameObject()->CompareTag(kPlayerTag);
}

void TrafficTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    // A missing mover is logged without returning, so the horn still sounds.
    if (auto* mover = GetComponent<platform::PathMover>())
        mover->Pause(0);
    else
        engine::DebugLog::Error("TrafficTrigger on {}: no PathMover on the car to hold", GetGameObject()->Path());
    engine::AudioSource* source = horn.Get();
    if (!source) {
        engine::DebugLog::Error("TrafficTrigger on {}: no horn set", GetGameObject()->Path());
        return;
    }
    if (!source->IsPlaying()) source->Play();
}

void TrafficTrigger::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    if (auto* mover = GetComponent<platform::PathMover>()) mover->Resume();
}

}  // namespace game
