/*
 * Starts a timed routine when an object with the player tag enters, which shows the text, waits
 * and hides it.
 */
#include "game/world/GetCheckPoint.h"

#include "engine/physics/Collider.h"

namespace game {

void GetCheckPoint::Reflect(engine::FieldVisitor& v) { v("checkPointText", checkPointText); }

void GetCheckPoint::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag(kPlayerTag)) StartRoutine(TextAppear());
}

engine::Routine GetCheckPoint::TextAppear() {
    if (engine::GameObject* text = checkPointText.Get()) text->SetActive(true);
    co_await engine::WaitForSeconds(kTextSeconds);
    // Read anew after the wait, so no pointer from before the suspension is used.
    if (engine::GameObject* text = checkPointText.Get()) text->SetActive(false);
}

}  // namespace game
