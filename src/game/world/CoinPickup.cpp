/*
 * Runs a coin's collection as two routines side by side, both started by the player's vehicle
 * entering the trigger. Collect does the immediate steps, waits and hides the mesh, while
 * FlyToCounter moves and shrinks the coin's first child frame by frame towards a point under the
 * HUD counter. Both measure kVanishDelay in game time, so the flight ends about when the mesh
 * goes. The total is kept on the HUD, and a missing part skips only the step that needs it.
 */
#include "game/world/CoinPickup.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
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
    // A routine of its own, because the flight needs a step every frame while this one sleeps
    // until the vanishing.
    StartRoutine(FlyToCounter());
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
    // The local hides the member of the same name, even in its own initializer, so this-> is
    // required here.
    HudController* hud = this->hud.Get();
    if (!hud) {
        engine::DebugLog::Error("CoinPickup: no hud set on {}; the coin is not counted", GetGameObject()->Path());
        return;
    }
    // Raised before the label is written, so the total stays right even when the label cannot be
    // found.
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

// Eased in, so the coin leaves slowly and is snapped up by the counter; the end point follows
// the camera, which moves on with the car, and the coin stays on it until it vanishes.
engine::Routine CoinPickup::FlyToCounter() {
    engine::Ref<engine::GameObject> body(Body());
    if (!body) co_return;
    // Start and size are taken once; reading them again each frame would apply the easing to an
    // already moved and shrunken coin.
    const engine::Vec3 start = body->GetTransform().Position(), size = body->GetTransform().LocalScale();
    const double began = engine::Time::Now();
    engine::Vec3 end;
    // CounterPoint fills end before each use. If it fails, or the body is gone, the flight stops
    // and the coin stays where it was until Vanish hides it.
    while (body && CounterPoint(end)) {
        const double elapsed = engine::Time::Now() - began;
        const float t = std::clamp(static_cast<float>(elapsed / kFlightSeconds), 0.0f, 1.0f);
        // Squaring t gives the slow start: 0.4 s into the 0.8 s flight t is 0.5, so the coin has
        // covered only 0.25 of the way.
        body->GetTransform().SetPosition(start + (end - start) * (t * t));
        // Shrinks linearly from full size to kEndScale: at t = 0.5 the factor is 1 - 0.7 * 0.5 =
        // 0.65, at t = 1 it is 0.3.
        body->GetTransform().SetLocalScale(size * (1 - (1 - kEndScale) * t));
        // Tested against the vanish delay, not the flight time: from 0.8 s to 1 s t is held at 1
        // and the coin keeps following the moving end point.
        if (elapsed >= kVanishDelay) co_return;
        co_await engine::NextFrame();
    }
}

// The point kFlightDepth in front of the main camera under the centre of the coin counter.
bool CoinPickup::CounterPoint(engine::Vec3& out) const {
    const HudController* hud = this->hud.Get();
    const engine::GameObject* bar = hud ? hud->collected.coinsCollectedBar.Get() : nullptr;
    const auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(*GetScene());
    const engine::DeviceInfo& device = engine::Device();
    // The size check also keeps the divisions below from dividing by zero.
    if (!rect || !camera || device.screenWidth <= 0 || device.screenHeight <= 0) return false;
    const engine::Vec2 centre = rect->ScreenRect().Center();
    // Pixels become shares of the screen: a centre at x = 960 on a 1920 wide screen gives 0.5.
    out = camera->ViewportToWorldPoint({centre.x / static_cast<float>(device.screenWidth),
                                        centre.y / static_cast<float>(device.screenHeight), kFlightDepth});
    return true;
}

engine::GameObject* CoinPickup::Body() const {
    engine::GameObject* coin = GetGameObject();
    return coin->ChildCount() > 0 ? coin->GetChild(0) : nullptr;
}

}  // namespace game
