#include "game/world/CoinPickup.h"

#include "engine/anim/Animation.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundDelegate.h"
#include "game/hud/HudController.h"
#include "game/world/HudCounterLabel.h"
#include "game/world/PickupTag.h"

namespace game {

void CoinPickup::Reflect(engine::FieldVisitor& v) { v("hud", hud); }

void CoinPickup::OnTriggerEnter(engine::Collider* other) {
    if (PickupTag::IsPlayerVehicle(other)) StartRoutine(Collect());
}

engine::Routine CoinPickup::Collect() {
    Chime();
    Fly();
    StopTaking();
    Count();
    co_await engine::WaitForSeconds(kVanishDelay);
    Vanish();
}

void CoinPickup::Chime() {
    if (SoundDelegate* sound = SoundDelegate::Instance())
        sound->CoinCollectedSound.Raise();
    else
        engine::DebugLog::Error("CoinPickup: no SoundDelegate hub in the scene; {} is taken silently",
                                GetGameObject()->Path());
}

void CoinPickup::Fly() {
    if (engine::Animation* animation = GetComponent<engine::Animation>())
        animation->Play("fly");
    else
        engine::DebugLog::Error("CoinPickup: no Animation on {}; the coin does not fly", GetGameObject()->Path());
}

void CoinPickup::StopTaking() {
    if (auto* outer = GetComponent<engine::BoxCollider>()) outer->SetEnabled(false);
    engine::GameObject* body = Body();
    if (auto* inner = body ? body->GetComponent<engine::BoxCollider>() : nullptr) inner->SetEnabled(false);
}

void CoinPickup::Count() {
    HudController* hud = this->hud.Get();
    if (!hud) {
        engine::DebugLog::Error("CoinPickup: no hud set on {}; the coin is not counted", GetGameObject()->Path());
        return;
    }
    hud->collected.coinsCollected += 1;
    HudCounterLabel::Write(hud->collected.coinsCollectedBar.Get(), "coinsCollectedBar", hud->collected.coinsCollected,
                           "CoinPickup");
}

void CoinPickup::Vanish() {
    engine::GameObject* body = Body();
    if (auto* mesh = body ? body->GetComponent<engine::MeshRenderer>() : nullptr)
        mesh->SetEnabled(false);
    else
        engine::DebugLog::Error("CoinPickup: no MeshRenderer on the first child of {}; the coin stays in sight",
                                GetGameObject()->Path());
}

engine::GameObject* CoinPickup::Body() const {
    engine::GameObject* coin = GetGameObject();
    return coin->ChildCount() > 0 ? coin->GetChild(0) : nullptr;
}

}  // namespace game
