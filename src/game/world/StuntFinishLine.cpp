/*
 * Plays the finish of a stunt level and then awards the win. The trigger fills in missing
 * references, shows the end camera and starts a routine that lets the vehicle fly, gives it back
 * to its controller and the follow camera, shows the fireworks, and at last raises the success
 * dialog and the coins. The vehicle manager supplies the vehicle and cameras and is asked anew at
 * each use. Missing parts are logged or skipped, so the sequence still runs to its end.
 */
#include "game/world/StuntFinishLine.h"

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/core/GameDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/hud/HudController.h"
#include "game/world/PickupTag.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

namespace {
// The fireworks sit three levels below the follow camera object: first child of the first child
// of its first child.
engine::GameObject* FireworksUnder(engine::GameObject* camera) {
    engine::GameObject* at = camera;
    // Three steps down: camera, child, grandchild, great-grandchild. An object without children on
    // the way makes the result null and ends the loop.
    for (int depth = 0; depth < 3 && at; ++depth) at = at->ChildCount() > 0 ? at->GetChild(0) : nullptr;
    return at;
}

VehicleManagerController* Manager() { return VehicleManagerController::current.Get(); }
}  // namespace

void StuntFinishLine::Reflect(engine::FieldVisitor& v) {
    v("finishingVehicle", finishingVehicle);
    v("fireworks", fireworks);
}

void StuntFinishLine::Start() { TakeVehicleAndFireworks(); }

void StuntFinishLine::TakeVehicleAndFireworks() {
    VehicleManagerController* manager = Manager();
    if (!manager) return;
    // Replaced only when the manager has a vehicle, so one set in the scene survives an empty
    // answer; the fireworks below are treated alike.
    if (engine::GameObject* vehicle = manager->currentTaxiObject.Get()) finishingVehicle.Reset(vehicle);
    platform::FollowCamera* camera = manager->followCamera.Get();
    if (engine::GameObject* effect = camera ? FireworksUnder(camera->GetGameObject()) : nullptr) fireworks.Reset(effect);
}

void StuntFinishLine::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    if (!finishingVehicle || !fireworks) TakeVehicleAndFireworks();  // the vehicle may have come after our start
    // These checks only report. The level can still be won without a manager, a vehicle or
    // fireworks.
    if (!Manager()) engine::DebugLog::Error("StuntFinishLine: no VehicleManagerController in the scene; "
                                            "no end camera and no follow camera at the finish");
    if (!finishingVehicle) engine::DebugLog::Error("StuntFinishLine: no player's vehicle known at {}; it does not fly",
                                             GetGameObject()->Path());
    if (!fireworks) engine::DebugLog::Error("StuntFinishLine: no fireworks under the follow camera for {}",
                                            GetGameObject()->Path());
    ShowEndCamera(true);
    StartRoutine(CompleteLevel());
}

engine::Routine StuntFinishLine::CompleteLevel() {
    // The follow camera lets go of its target before the push starts; FollowVehicleAgain gives the
    // target back after the flight.
    if (platform::FollowCamera* camera = Camera()) camera->ClearTarget();
    Fly(true);
    // Both waits run in real time, so a changed time scale neither stretches nor shortens the
    // finish.
    co_await engine::WaitForSecondsRealtime(kFlightSeconds);
    // Gravity and the controller are restored before the camera takes the vehicle as its target
    // again.
    Fly(false);
    FollowVehicleAgain();
    ShowEndCamera(false);
    if (engine::GameObject* effect = fireworks.Get()) effect->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kFireworksSeconds);
    if (engine::GameObject* effect = fireworks.Get()) effect->SetActive(false);
    WinLevel();
}

void StuntFinishLine::ShowEndCamera(bool shown) const {
    VehicleManagerController* manager = Manager();
    if (!manager) return;
    if (engine::GameObject* endCamera = manager->endCamera.Get())
        endCamera->SetActive(shown);
    else if (shown)
        engine::DebugLog::Error("StuntFinishLine: the vehicle manager has no endCamera; the finish has no end camera");
}

// Gravity off and the vehicle's constant force on, or back the other way. The kit's controller
// sets the body's velocity every physics step, which would cancel the push, so it rests for the
// flight.
void StuntFinishLine::Fly(bool on) {
    if (engine::Rigidbody* body = Body()) body->SetUseGravity(!on);
    if (auto* drive = finishingVehicle ? finishingVehicle->GetComponent<platform::CarController>() : nullptr) {
        // restDrive_ records that this flight switched the controller off. One that was already
        // off stays off after landing, because the second branch acts only when the flag is set.
        if (on && drive->Enabled()) {
            drive->SetEnabled(false);
            restDrive_ = true;
        } else if (!on && restDrive_) {
            drive->SetEnabled(true);
            restDrive_ = false;
        }
    }
    if (engine::ConstantForce* push = Push())
        push->SetEnabled(on);
    else if (on && finishingVehicle)
        engine::DebugLog::Error("StuntFinishLine: {} has no ConstantForce; it does not fly on", finishingVehicle->Path());
}

void StuntFinishLine::FollowVehicleAgain() const {
    platform::FollowCamera* camera = Camera();
    auto* vehicle = finishingVehicle ? finishingVehicle->GetComponent<platform::CarController>() : nullptr;
    // Needs both: without a CarController on the vehicle, the camera is left without a new target.
    if (camera && vehicle) camera->SetTarget(vehicle);
}

void StuntFinishLine::WinLevel() const {
    GameDelegates* game = GameDelegates::Instance();
    if (!game) {
        engine::DebugLog::Error("StuntFinishLine: no GameDelegates hub in the scene; the finish wins nothing");
        return;
    }
    // The last ring may have completed the course already: a level ends once.
    const HudController* hud = HudController::Of(GetScene());
    // Tested here rather than on entry, because the last ring's own delay can run out during the
    // flight or the fireworks. Without a HUD the win goes ahead.
    if (hud && hud->LevelOver()) return;
    engine::PrefsTransaction win(engine::Prefs());   // the unlock and the coins, in one commit
    game->ShowLevelSuccessDialog.Raise();
    game->UpdateCoinBar.Raise(kRewardCoins);
}

platform::FollowCamera* StuntFinishLine::Camera() const {
    VehicleManagerController* manager = Manager();
    return manager ? manager->followCamera.Get() : nullptr;
}

engine::Rigidbody* StuntFinishLine::Body() const {
    return finishingVehicle ? finishingVehicle->GetComponent<engine::Rigidbody>() : nullptr;
}

engine::ConstantForce* StuntFinishLine::Push() const {
    return finishingVehicle ? finishingVehicle->GetComponent<engine::ConstantForce>() : nullptr;
}

}  // namespace game
