/*
 * Publishes the passenger enabled last through a shared reference, and hands the walk flag to the
 * animator that enabling looks up on the same object.
 */
#include "game/world/Passenger.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"

namespace game {

void Passenger::OnEnable() {
    currentPassenger.Reset(this);
    passengerAnimator.Reset(GetComponent<engine::Animator>());
}

void Passenger::Walk(bool value) {
    if (engine::Animator* figure = passengerAnimator.Get())
        figure->SetBool("Walk", value);
    else
        engine::DebugLog::Error("Passenger on {}: no Animator on its object; it cannot walk", GetGameObject()->Path());
}

}  // namespace game
