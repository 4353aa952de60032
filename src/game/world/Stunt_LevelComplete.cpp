/*
 * Runs the finish of a stunt course as a timed sequence. A trigger contact from the player's
 * vehicle refreshes missing references, logs what is still absent and starts a routine that takes
 * camera, vehicle and fireworks through two real-time waits before raising the win events. The
 * vehicle and fireworks are kept in references filled from the vehicle manager, while the cameras
 * are looked up through the manager at each use. A missing piece skips only its own step, so the
 * sequence still reaches the win.
 */
#include "game/world/Stunt_LevelComplete.h"

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/PickupTag.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

namespace {
// The fireworks sit three levels below the follow camera object: first child of the first child
// of its first child.
engine::GameObject* FireworksUnder(engine::GameObject* camera) {
    // A null camera or a chain shorter than three levels gives null, not the deepest object found,
    // so the caller never takes a parent for the effect.
    engine::GameObject* at = camera;
    for (int depth = 0; depth < 3 && at; ++depth) at = at->ChildCount() > 0 ? at->GetChild(0) : nullptr;
    return at;
}

VehicleManagerController* Manager() { return VehicleManagerController::vmc.Get(); }
}  // namespace

void Stunt_LevelComplete::Reflect(engine::FieldVisitor& v) {
    v("currentBus", currentBus);
    v("fireworks", fireworks);
}

void Stunt_LevelComplete::Start() { TakeVehicleAndFireworks(); }

void Stunt_LevelComplete::TakeVehicleAndFireworks() {
    VehicleManagerController* manager = Manager();
    if (!manager) return;
    if (engine::GameObject* vehicle = manager->currentTaxiGO.Get()) currentBus.Reset(vehicle);
    platform::FollowCamera* camera = manager->followCamera.Get();
    // The inner null covers a missing camera, so a failed lookup leaves the earlier reference in
    // place.
    if (engine::GameObject* effect = camera ? FireworksUnder(camera->GetGameObject()) : nullptr) fireworks.Reset(effect);
}

void Stunt_LevelComplete::OnTriggerEnter(engine::Collider* other) {
    if (!PickupTag::IsPlayerVehicle(other)) return;
    // One missing reference refreshes both, so a vehicle already held may be replaced by the
    // manager's current one.
    if (!currentBus || !fireworks) TakeVehicleAndFireworks();  // the vehicle may have come after our start
    // None of these three errors returns: the routine still runs and the player still gets the
    // win.
    if (!Manager()) engine::DebugLog::Error("Stunt_LevelComplete: no VehicleManagerController in the scene; "
                                            "no end camera and no follow camera at the finish");
    if (!currentBus) engine::DebugLog::Error("Stunt_LevelComplete: no player's vehicle known at {}; it does not fly",
                                             GetGameObject()->Path());
    if (!fireworks) engine::DebugLog::Error("Stunt_LevelComplete: no fireworks under the follow camera for {}",
                                            GetGameObject()->Path());
    ShowEndCamera(true);
    StartRoutine(LevelCompleteHandler());
}

engine::Routine Stunt_LevelComplete::LevelCompleteHandler() {
    // With no target the camera stays put while the vehicle flies on; FollowVehicleAgain sets the
    // target again after the wait.
    if (platform::FollowCamera* camera = Camera()) camera->ClearTarget();
    Fly(true);
    co_await engine::WaitForSecondsRealtime(kFlightSeconds);
    Fly(false);
    FollowVehicleAgain();
    ShowEndCamera(false);
    if (engine::GameObject* effect = fireworks.Get()) effect->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kFireworksSeconds);
    // The reference is read again after the wait instead of keeping a raw pointer across it.
    if (engine::GameObject* effect = fireworks.Get()) effect->SetActive(false);
    WinLevel();
}

void Stunt_LevelComplete::ShowEndCamera(bool shown) const {
    VehicleManagerController* manager = Manager();
    if (!manager) return;
    // A missing end camera is logged only when showing, so the later hide call does not repeat the
    // error.
    if (engine::GameObject* endcam = manager->endcam.Get())
        endcam->SetActive(shown);
    else if (shown)
        engine::DebugLog::Error("Stunt_LevelComplete: the vehicle manager has no endcam; the finish has no end camera");
}

// Gravity off and the vehicle's constant force on, or back the other way. The kit's controller
// sets the body's velocity every physics step, which would cancel the push, so it rests for the
// flight.
void Stunt_LevelComplete::Fly(bool on) {
    if (engine::Rigidbody* body = Body()) body->SetUseGravity(!on);
    if (auto* drive = currentBus ? currentBus->GetComponent<platform::CarController>() : nullptr) {
        // Only a controller found enabled is rested and remembered, so one that was already off
        // stays off after the flight. A repeated Fly(true) finds it disabled and leaves restDrive_
        // set, so the next Fly(false) still switches it back on.
        if (on && drive->Enabled()) {
            drive->SetEnabled(false);
            restDrive_ = true;
        } else if (!on && restDrive_) {
            drive->SetEnabled(true);
            restDrive_ = false;
        }
    }
    // The error needs a known vehicle because OnTriggerEnter has already reported a missing one.
    if (engine::ConstantForce* push = Push())
        push->SetEnabled(on);
    else if (on && currentBus)
        engine::DebugLog::Error("Stunt_LevelComplete: {} has no ConstantForce; it does not fly on", currentBus->Path());
}

void Stunt_LevelComplete::FollowVehicleAgain() const {
    platform::FollowCamera* camera = Camera();
    auto* vehicle = currentBus ? currentBus->GetComponent<platform::CarController>() : nullptr;
    // The camera's target is the vehicle's CarController, not its game object; without that
    // component the camera stays without a target.
    if (camera && vehicle) camera->SetTarget(vehicle);
}

void Stunt_LevelComplete::WinLevel() const {
    GameDelegates* game = GameDelegates::Instance();
    if (!game) {
        engine::DebugLog::Error("Stunt_LevelComplete: no GameDelegates hub in the scene; the finish wins nothing");
        return;
    }
    // WinConfetti listens to this same event, so the confetti depends on it being raised here.
    game->ShowLevelSuccessDialog.Raise();
    game->ManageCoinBar.Raise(kRewardCoins);
}

platform::FollowCamera* Stunt_LevelComplete::Camera() const {
    VehicleManagerController* manager = Manager();
    return manager ? manager->followCamera.Get() : nullptr;
}

engine::Rigidbody* Stunt_LevelComplete::Body() const {
    return currentBus ? currentBus->GetComponent<engine::Rigidbody>() : nullptr;
}

engine::ConstantForce* Stunt_LevelComplete::Push() const {
    return currentBus ? currentBus->GetComponent<engine::ConstantForce>() : nullptr;
}

}  // namespace game
