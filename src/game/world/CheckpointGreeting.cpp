/*
 * Starts a timed routine when an object with the player tag enters, which shows the text, waits
 * and hides it.
 */
#include "game/world/CheckpointGreeting.h"

#include "engine/physics/Collider.h"

namespace game {

void CheckpointGreeting::Reflect(engine::FieldVisitor& v) { v("checkpointText", checkpointText); }

void CheckpointGreeting::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag(kPlayerTag)) StartRoutine(ShowText());
}

engine::Routine CheckpointGreeting::ShowText() {
    if (engine::GameObject* text = checkpointText.Get()) text->SetActive(true);
    co_await engine::WaitForSeconds(kTextSeconds);
    // Read anew after the wait, so no pointer from before the suspension is used.
    if (engine::GameObject* text = checkpointText.Get()) text->SetActive(false);
}

}  // namespace game
