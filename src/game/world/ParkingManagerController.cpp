/*
 * Fills an image while the player's vehicle stays in the spot and, once it is full, handles the
 * arrival a single time. The arrival path depends on the current level's settings: it either
 * reports to the level hub at once or plays a cut scene first and reports when its routine ends.
 * The flag passed along chooses the event, true for ReachedCustomer and false for
 * ReachedDestination. isReached guards against a second arrival, and playingCutScene_ lets
 * OnDisable hide a scene whose routine was cut short.
 */
#include "game/world/ParkingManagerController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/PointModel.h"
#include "game/gameplay/VehicleManagerController.h"

namespace game {

namespace {
const char* AsText(bool flag) { return flag ? "true" : "false"; }

// Looked up on each call, since the waits in the cut scene routines may outlast the manager or its
// level; null when either is absent.
LevelModel* CurrentLevelModel() {
    VehicleManagerController* manager = VehicleManagerController::current.Get();
    return manager ? manager->levelModel.Get() : nullptr;
}
}  // namespace

bool ParkingManagerController::IsPlayersVehicle(const engine::Collider* other) { return other && other->CompareTag("Bike"); }

void ParkingManagerController::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayersVehicle(other)) ShowFill(true, true);
}

// Leaving empties the fill, so the vehicle must stay for the whole time in one go; partial stays
// do not add up.
void ParkingManagerController::OnTriggerExit(engine::Collider* other) {
    if (IsPlayersVehicle(other)) ShowFill(false, true);
}

// Runs once per physics step, so the fill counts game time: slow motion slows the parking too.
void ParkingManagerController::OnTriggerStay(engine::Collider* other) {
    if (!IsPlayersVehicle(other)) return;
    engine::Image* fill = parkingFill.Get();
    if (!fill) {
        if (!isReached) engine::DebugLog::Error("ParkingManagerController on {}: no parkingFill image; the spot cannot "
                                                "be reached",
                                                GetGameObject()->Path());
        isReached = true;  // one line, not one per physics step
        return;
    }
    if (fill->FillAmount() < 1.0f) {
        // The step that fills the image only returns: going from 0.98 to 1 arrives on the next
        // physics step, not on this one.
        fill->SetFillAmount(fill->FillAmount() + kFillPerSecond * engine::Time::DeltaTime());
        return;
    }
    // Nothing here clears the flag on exit, so driving out and back in fills the image again but
    // brings no second arrival.
    if (isReached) return;
    Arrive();
    isReached = true;
}

void ParkingManagerController::ShowFill(bool shown, bool resetAmount) {
    engine::Image* fill = parkingFill.Get();
    if (!fill) return;
    fill->GetGameObject()->SetActive(shown);
    if (resetAmount) fill->SetFillAmount(0);
}

void ParkingManagerController::Arrive() {
    // Hidden without a reset: an emptied fill would start filling again on the next step while the
    // vehicle still stands there.
    ShowFill(false, false);
    LevelModel* level = CurrentLevelModel();
    if (!level) {
        engine::DebugLog::Error("ParkingManagerController on {}: no level settings from the vehicle manager; the "
                                "arrival is not reported",
                                GetGameObject()->Path());
        return;
    }
    engine::DebugLog::Info("parking level or not :{}", AsText(level->parkingLevel));
    if (level->parkingLevel)
        ArriveInParkingLevel(*level);
    else
        ArriveAtPoint(*level);
}

// In a parking level every spot is the goal, pick-up points included.
void ParkingManagerController::ArriveInParkingLevel(LevelModel& level) {
    // Without a cut scene the arrival is reported right away, as the destination.
    if (!level.hasEndCutScene) return Report(false);
    engine::DebugLog::Info("has end cut scene or not :{}", AsText(level.hasEndCutScene));
    if (!level.endCutScene) {
        engine::DebugLog::Error("ParkingManagerController: the level has an end cut scene but no endCutScene object");
        return;
    }
    PlayCutScene(*level.endCutScene, false);
}

// A PointModel on the same object makes the spot a pick-up: it uses the start cut scene and
// reports the customer. Any other spot uses the end cut scene and reports the destination. A cut
// scene that is announced but has no object is logged, and nothing is reported.
void ParkingManagerController::ArriveAtPoint(LevelModel& level) {
    const bool pickup = GetComponent<PointModel>() != nullptr;
    const bool withCutScene = pickup ? level.hasStartCutScene : level.hasEndCutScene;
    if (!withCutScene) return Report(pickup);
    engine::GameObject* cutScene = pickup ? level.startCutScene.Get() : level.endCutScene.Get();
    if (!cutScene) {
        engine::DebugLog::Error("ParkingManagerController: the level has a {} cut scene but no {} object",
                                pickup ? "start" : "end", pickup ? "startCutScene" : "endCutScene");
        return;
    }
    PlayCutScene(*cutScene, pickup);
}

void ParkingManagerController::PlayCutScene(engine::GameObject& cutScene, bool pickup) {
    cutScene.SetActive(true);
    // Noted before the routine starts, because the routine clears it when it is done.
    playingCutScene_.Reset(&cutScene);
    StartRoutine(pickup ? CutSceneStartDisable() : CutSceneEndDisable());
}

void ParkingManagerController::OnDisable() {
    // The routine that would hide the scene does not get that far once the spot is disabled, so it
    // is hidden here; after a normal end the reference is already null.
    if (engine::GameObject* cutScene = playingCutScene_.Get()) cutScene->SetActive(false);
    playingCutScene_.Reset(nullptr);
}

void ParkingManagerController::Report(bool customer) {
    LevelDelegates* hub = LevelDelegates::Instance();
    if (!hub) {
        engine::DebugLog::Error("ParkingManagerController: no LevelDelegates hub in the scene; the arrival is lost");
        return;
    }
    if (customer)
        hub->ReachedCustomer.Raise();
    else
        hub->ReachedDestination.Raise();
}

// Both routines end with the spot: a spot hidden during the wait (the countdown ran out) reports
// nothing.
engine::Routine ParkingManagerController::CutSceneStartDisable() {
    const LevelModel* level = CurrentLevelModel();
    // The length comes from the level's settings, and without a level the wait is zero; the
    // pick-up is reported either way.
    co_await engine::WaitForSeconds(level ? level->startCutSceneTime : 0.0);
    // The level is fetched again after the wait instead of reusing the pointer from before it.
    if (LevelModel* now = CurrentLevelModel(); now && now->startCutScene) now->startCutScene->SetActive(false);
    playingCutScene_.Reset(nullptr);
    Report(true);
}

engine::Routine ParkingManagerController::CutSceneEndDisable() {
    engine::DebugLog::Info("in cut scene display:");
    co_await engine::WaitForSeconds(kEndCutSceneSeconds);
    if (LevelModel* level = CurrentLevelModel(); level && level->endCutScene) {
        engine::DebugLog::Info(level->endCutScene->Name());
        level->endCutScene->SetActive(false);
    }
    // Cleared before reporting, so if a listener disables the spot in response, OnDisable has no
    // finished scene to touch.
    playingCutScene_.Reset(nullptr);
    Report(false);
}

// Removes the whole spot object, not just this component.
void ParkingManagerController::LevelComplete() { engine::GameObject::Destroy(GetGameObject()); }

}  // namespace game
