/*
 * Takes a ring from the player's touch to the end of the course. The trigger plays the sound,
 * hides the ring and counts it on the HUD's shared counter; only the ring that reaches the total
 * starts the delayed completion. That routine looks at the HUD again after its wait, since the
 * level may have ended meanwhile.
 */
#include "game/world/RingPickup.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameDelegates.h"
#include "game/core/SoundDelegate.h"
#include "game/hud/HudController.h"
#include "game/world/HudCounterLabel.h"
#include "game/world/PickupTag.h"
#include "game/world/StuntFinishLine.h"

namespace game {

void RingPickup::Reflect(engine::FieldVisitor& v) { v("hud", hud); }

void RingPickup::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    Chime();
    // Hiding switches off the box collider before the count, so driving back through the ring does
    // not count it twice.
    Hide();
    if (Count()) StartRoutine(LevelComplete());
}

engine::Routine RingPickup::LevelComplete() {
    co_await engine::WaitForSeconds(kCompleteDelay);
    HudController* hud = this->hud.Get();
    if (!hud) {
        engine::DebugLog::Error("RingPickup: the HUD of {} is gone; the level cannot complete", GetGameObject()->Path());
        co_return;
    }
    // The course completes at the first of its last ring and its finish line, and pays as the
    // finish does.
    if (hud->LevelOver()) co_return;
    engine::PrefsTransaction win(engine::Prefs());   // the unlock and the coins, in one commit
    hud->ShowCompleteDialog();
    // The coins go either through the hub or straight to the HUD, never both, so the reward is
    // paid once.
    if (GameDelegates* game = GameDelegates::Instance())
        game->UpdateCoinBar.Raise(StuntFinishLine::kRewardCoins);
    else
        hud->UpdateCoinBar(StuntFinishLine::kRewardCoins);
}

void RingPickup::Chime() {
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->CoinCollectedSound.Raise();
    else
        engine::DebugLog::Error("RingPickup: no SoundDelegate hub in the scene; {} is passed silently",
                                GetGameObject()->Path());
}

void RingPickup::Hide() {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    engine::GameObject* ring = GetGameObject();
    // Only the first child is switched off; deactivating the ring itself would put the pending
    // completion at risk.
    if (ring->ChildCount() > 0) ring->GetChild(0)->SetActive(false);
}

bool RingPickup::Count() {
    HudController* hud = this->hud.Get();
    if (!hud) {
        engine::DebugLog::Error("RingPickup: no hud set on {}; the ring is not counted", GetGameObject()->Path());
        return false;
    }
    CollectedCounters& counters = hud->collected;
    // Counted before comparing: with a total of 3, the first two rings return false, the third
    // true and a fourth false again.
    counters.ringsCollected += 1;
    HudCounterLabel::Write(counters.ringsCollectedBar.Get(), "ringsCollectedBar", counters.ringsCollected, "RingPickup");
    return counters.ringsCollected == counters.totalRings;
}

}  // namespace game
