/*
 * Runs the same ring sequence as RingPickup against a GPUIController: sound, hiding, counting,
 * then a delayed completion. The count lives on the HUD, so the rings that refer to one HUD share
 * it. Completion here only opens the dialog; this code raises no coin reward.
 */
#include "game/world/RingsCollected.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundDelegate.h"
#include "game/hud/GPUIController.h"
#include "game/world/HudCounterLabel.h"
#include "game/world/PickupTag.h"

namespace game {

void RingsCollected::Reflect(engine::FieldVisitor& v) { v("gpui", gpui); }

void RingsCollected::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    Chime();
    // The collider goes off before the count, so a second pass through the ring adds nothing.
    Hide();
    if (Count()) StartRoutine(LevelComplete());
}

engine::Routine RingsCollected::LevelComplete() {
    co_await engine::WaitForSeconds(kCompleteDelay);
    // Fetched again after the wait, because the HUD may have gone away in the meantime.
    if (GPUIController* hud = gpui.Get())
        hud->ShowCompleteDialog();
    else
        engine::DebugLog::Error("RingsCollected: the HUD of {} is gone; the level cannot complete", GetGameObject()->Path());
}

void RingsCollected::Chime() {
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->coincollectedsound.Raise();
    else
        engine::DebugLog::Error("RingsCollected: no SoundDelegate hub in the scene; {} is passed silently",
                                GetGameObject()->Path());
}

void RingsCollected::Hide() {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    engine::GameObject* ring = GetGameObject();
    if (ring->ChildCount() > 0) ring->GetChild(0)->SetActive(false);
}

bool RingsCollected::Count() {
    GPUIController* hud = gpui.Get();
    if (!hud) {
        engine::DebugLog::Error("RingsCollected: no gpui set on {}; the ring is not counted", GetGameObject()->Path());
        // False also stands for a ring that could not be counted, so no completion starts without
        // a HUD.
        return false;
    }
    hud->RingsCollected += 1;
    HudCounterLabel::Write(hud->RingsBar_collected.Get(), "RingsBar_collected", hud->RingsCollected, "RingsCollected");
    // Equality rather than "at least" lets one ring alone start the completion: with a total of 5,
    // the fifth does and a sixth does not.
    return hud->RingsCollected == hud->totalRings;
}

}  // namespace game
