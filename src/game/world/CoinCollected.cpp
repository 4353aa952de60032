/*
 * Turns the player's vehicle entering the coin's trigger into one collection routine. The routine
 * sounds the chime, plays the clip, switches the colliders off and counts the coin without a wait
 * in between, and hides the mesh after a delay. Each step looks up what it needs by itself and
 * logs or skips when that is missing, so one absent part does not stop the others. The running
 * total lives on the HUD, not on the coin.
 */
#include "game/world/CoinCollected.h"

#include "engine/anim/Animation.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundDelegate.h"
#include "game/hud/GPUIController.h"
#include "game/world/HudCounterLabel.h"
#include "game/world/PickupTag.h"

namespace game {

void CoinCollected::Reflect(engine::FieldVisitor& v) { v("gpui", gpui); }

void CoinCollected::OnTriggerEnter(engine::Collider* other) {
    if (PickupTag::IsPlayerVehicle(other)) StartRoutine(coinsCollect());
}

// Only the vanishing waits; the colliders are already off when the routine suspends, so the coin
// cannot be entered again during the delay.
engine::Routine CoinCollected::coinsCollect() {
    Chime();
    Fly();
    StopTaking();
    Count();
    co_await engine::WaitForSeconds(kVanishDelay);
    Vanish();
}

void CoinCollected::Chime() {
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->coincollectedsound.Raise();
    else
        engine::DebugLog::Error("CoinCollected: no SoundDelegate hub in the scene; {} is taken silently",
                                GetGameObject()->Path());
}

void CoinCollected::Fly() {
    if (engine::Animation* animation = GetComponent<engine::Animation>())
        animation->Play("fly");
    else
        engine::DebugLog::Error("CoinCollected: no Animation on {}; the coin does not fly", GetGameObject()->Path());
}

void CoinCollected::StopTaking() {
    // The coin has up to two box colliders, one on its own object and one on its first child;
    // leaving either on would let it still be hit.
    if (auto* outer = GetComponent<engine::BoxCollider>()) outer->SetEnabled(false);
    engine::GameObject* body = Body();
    if (auto* inner = body ? body->GetComponent<engine::BoxCollider>() : nullptr) inner->SetEnabled(false);
}

void CoinCollected::Count() {
    GPUIController* hud = gpui.Get();
    if (!hud) {
        engine::DebugLog::Error("CoinCollected: no gpui set on {}; the coin is not counted", GetGameObject()->Path());
        return;
    }
    // With 4 coins on the HUD this makes 5 and the label reads "5"; the total rises even if the
    // label is missing.
    hud->coinsCollected += 1;
    HudCounterLabel::Write(hud->CoinBar_collected.Get(), "CoinBar_collected", hud->coinsCollected, "CoinCollected");
}

void CoinCollected::Vanish() {
    engine::GameObject* body = Body();
    if (auto* mesh = body ? body->GetComponent<engine::MeshRenderer>() : nullptr)
        mesh->SetEnabled(false);
    else
        engine::DebugLog::Error("CoinCollected: no MeshRenderer on the first child of {}; the coin stays in sight",
                                GetGameObject()->Path());
}

engine::GameObject* CoinCollected::Body() const {
    engine::GameObject* coin = GetGameObject();
    return coin->ChildCount() > 0 ? coin->GetChild(0) : nullptr;
}

}  // namespace game
