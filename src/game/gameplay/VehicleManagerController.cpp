/*
 * Puts the player's vehicle and a chase vehicle into the level and counts the hits that can end
 * it. Start dresses the template, subscribes, then spawns a copy at the level's start point and
 * links it to the camera and the dashboard. InitVehicle is reached both directly from
 * InitializeVehicle and through LevelIsSet, and vehicleSpawned keeps the later pass from spawning
 * again. The levelModel it stores decides which chase vehicle appears and whether hits lead to
 * "busted" or "caught"; those reasons go out on TimerOver, and the level controller turns them
 * into a loss or a win.
 */
#include "game/gameplay/VehicleManagerController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SavedProgress.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/LevelController.h"
#include "game/world/RiderController.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {

constexpr const char* kEndCameraTag = "endCam";

// The first active object with `tag`, in scene order.
engine::GameObject* FindActiveWithTag(const engine::GameObject& object, std::string_view tag) {
    // An inactive object hides its whole subtree from the search, so a tagged child under a
    // switched-off parent is not found.
    if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
    // The walk is over const objects, but the caller has to switch the result off, hence the cast.
    if (object.CompareTag(tag)) return const_cast<engine::GameObject*>(&object);
    for (const auto& child : object.Children())
        if (engine::GameObject* found = FindActiveWithTag(*child, tag)) return found;
    return nullptr;
}

engine::GameObject* FindActiveWithTag(const engine::Scene& scene, std::string_view tag) {
    // Depth first: a match deep under the first root wins over a match that is itself the second
    // root.
    for (const auto& root : scene.Roots())
        if (engine::GameObject* found = FindActiveWithTag(*root, tag)) return found;
    return nullptr;
}

}  // namespace

void VehicleManagerController::RegisterOperations() {
    // The string is the name callers use, so it must stay the same if the method is renamed.
    engine::MethodRegistry::Bind<&VehicleManagerController::ResetVehicleToStart>(kTypeName, "ResetVehicleToStart");
}

void VehicleManagerController::Reflect(engine::FieldVisitor& v) {
    // Running state such as currentTaxi, vehicleSpawned and the hit counts is not visited, so it
    // does not come from here.
    v("followCamera", followCamera);
    v("dashboardInputs", dashboardInputs);
    v("currentChallengeTaxi", currentChallengeTaxi);
    v("currentChallengeTaxiObject", currentChallengeTaxiObject);
    v("currentCutScene", currentCutScene);
    v("vehicles", vehicles);
    v("challengeVehicles", challengeVehicles);
    v("endCamera", endCamera);
    v("customerType", customerType);
    v("arrow", arrow);
    v("currentDest", currentDest);
    v("paintMaterial", paintMaterial);
    v("paintTextures", paintTextures);
    v("paintModels", paintModels);
    v("paintColors", paintColors);
}

void VehicleManagerController::Awake() { current.Reset(this); }

void VehicleManagerController::Start() {
    // Read first, because the look of the vehicle and the strength tested in CarHit both depend on
    // it. SetTexture then changes the first entry of vehicles before InitializeVehicle makes the
    // player's copy.
    currentTaxi = SavedProgress::CurrentTaxi();
    SetTexture();
    SubscribeHandlers();
    InitializeVehicle();
}

void VehicleManagerController::SubscribeHandlers() {
    LevelDelegates* level = LevelDelegates::Instance();
    VehicleDelegates* vehicle = VehicleDelegates::Instance();
    // Either hub missing means that no handler is attached, not even those of the hub that exists.
    // Start still goes on to spawn the vehicle.
    if (!level || !vehicle) {
        engine::DebugLog::Error("VehicleManagerController: no {} hub in the scene; chase vehicles, hits and the arrow "
                                "are not handled",
                                level ? "VehicleDelegates" : "LevelDelegates");
        return;
    }
    level->LevelIsSet.Subscribe<&VehicleManagerController::InitVehicle>(this);
    vehicle->InitChaseVehicle.Subscribe<&VehicleManagerController::InitOtherVehicle>(this);
    vehicle->PlayCutScene.Subscribe<&VehicleManagerController::PlayCutScene>(this);
    level->TimerOver.Subscribe<&VehicleManagerController::TimeOver>(this);
    vehicle->DestinationVisible.Subscribe<&VehicleManagerController::DestinationVisible>(this);
    level->ReachedCustomer.Subscribe<&VehicleManagerController::HandleUserReachedCustomer>(this);
    level->CustomerInTaxi.Subscribe<&VehicleManagerController::CustomerInTaxi>(this);
    vehicle->CarHit.Subscribe<&VehicleManagerController::CarHit>(this);
    vehicle->ChaseCarHit.Subscribe<&VehicleManagerController::ChaseCarHit>(this);
    vehicle->ShowCustomers.Subscribe<&VehicleManagerController::ShowCustomers>(this);
    vehicle->HideCustomers.Subscribe<&VehicleManagerController::HideCustomers>(this);
}

// The six garage vehicles share one taxi in play: its body model, paint colour and texture
// (and strength) are the chosen vehicle's.
void VehicleManagerController::SetTexture() {
    // Runs before the checks below, so the body mesh can change even when no paint material or
    // texture is available.
    SetBodyModel();
    if (paintMaterial.empty()) {
        engine::DebugLog::Error("VehicleManagerController: no paintMaterial material named; the vehicle keeps its look");
        return;
    }
    // Vehicles count from 1, so with six textures 1 to 6 pass and vehicle 6 uses entry 5. Both 0
    // and negative numbers are refused before the index is formed.
    if (static_cast<size_t>(currentTaxi) > paintTextures.size() || currentTaxi < 1) {
        engine::DebugLog::Error("VehicleManagerController: no texture for vehicle {} ({} in paintTextures); the vehicle "
                                "keeps its look",
                                currentTaxi, paintTextures.size());
        return;
    }
    engine::MaterialLibrary::Shared(paintMaterial)->mainTexture = paintTextures[static_cast<size_t>(currentTaxi - 1)];
}

void VehicleManagerController::SetBodyModel() {
    // For vehicle 0 this wraps to a huge value, which is harmless because the next line returns
    // before it is used.
    const auto index = static_cast<size_t>(currentTaxi - 1);
    if (currentTaxi < 1) return;
    // Colour and mesh are applied independently: a list too short for this vehicle leaves just
    // that part of the look unchanged.
    if (index < paintColors.size() && !paintMaterial.empty())
        engine::MaterialLibrary::Shared(paintMaterial)->color = engine::Color(paintColors[index], 1);
    engine::GameObject* taxi = vehicles.empty() ? nullptr : vehicles.front().Get();
    engine::GameObject* body = taxi ? taxi->Find("Body") : nullptr;
    engine::MeshRenderer* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && index < paintModels.size()) renderer->mesh = paintModels[index];
}

// Finds the level object itself rather than waiting for LevelIsSet, so the start order relative
// to the level controller does not matter.
void VehicleManagerController::InitializeVehicle() {
    const int mode = SavedProgress::Mode();
    LevelController* levels = GetScene()->FindFirstActive<LevelController>();
    if (mode == SavedProgress::kCityMode || mode == SavedProgress::kChallengeMode) {
        // Saved levels count from 1, so level 3 is child 2 of the level controller's object, the
        // same child that InitLevel picks. The child is reached by position, so it may still be
        // inactive.
        engine::GameObject* level =
            levels ? levels->GetGameObject()->GetChild(static_cast<size_t>(SavedProgress::CurrentLevel(mode) - 1)) : nullptr;
        if (level)
            InitVehicle(level);
        else
            engine::DebugLog::Error("VehicleManagerController: {}; no vehicle is spawned",
                                    levels ? "the saved level has no level object" : "no LevelController in the scene");
    }
    // levelModel is filled by InitVehicle above. When the customer rides from the start, the rider
    // is seated here at once, without the level controller's boarding routine.
    if (!levelModel || !levelModel->customerAlreadyIn) return;
    RiderController* rider = currentTaxiObject ? currentTaxiObject->GetComponent<RiderController>() : nullptr;
    if (!rider) {
        engine::DebugLog::Error("VehicleManagerController: the player's vehicle has no RiderController; the customer "
                                "already aboard is not shown");
        return;
    }
    rider->riderIndex = levelModel->customerId;
    rider->ActivateRider();
}

void VehicleManagerController::InitVehicle(engine::GameObject* levelGO) {
    if (!levelGO) {
        engine::DebugLog::Error("VehicleManagerController: InitVehicle without a level object");
        return;
    }
    currentLevel.Reset(levelGO);
    // Must be set before InstantiateVehicle, which takes the position and rotation from it.
    spawnPosition.Reset(levelGO->GetChild(0));
    // The level object, start point and model are refreshed on each call, but the player's vehicle
    // is created on the first one only. Without the flag, LevelIsSet would add a second taxi after
    // InitializeVehicle had spawned one.
    if (!vehicleSpawned) {
        InstantiateVehicle(Vehicle(kPlayerTemplate));
        vehicleSpawned = true;
    }
    levelModel.Reset(levelGO->GetComponent<LevelModel>());
    if (!levelModel) engine::DebugLog::Error("VehicleManagerController: {} has no LevelModel", levelGO->Path());
}

engine::GameObject* VehicleManagerController::Vehicle(int entry) const {
    // A negative entry becomes a huge index and fails the size test, so it ends in the same error
    // and null as an entry past the end.
    const auto index = static_cast<size_t>(entry);
    engine::GameObject* vehicle = index < vehicles.size() ? vehicles[index].Get() : nullptr;
    if (!vehicle)
        engine::DebugLog::Error("VehicleManagerController: no vehicle in entry {} of vehicles ({} entries)", entry,
                                vehicles.size());
    return vehicle;
}

void VehicleManagerController::InstantiateVehicle(engine::GameObject* taxi) {
    engine::GameObject* start = spawnPosition.Get();
    if (!taxi || !start) {
        // A null taxi is not reported here because Vehicle has already logged it.
        if (!start) engine::DebugLog::Error("VehicleManagerController: the level has no start point (child 0)");
        return;
    }
    const engine::Transform& at = start->GetTransform();
    engine::GameObject* copy = engine::GameObject::Instantiate(taxi, at.Position(), at.Rotation());
    if (!copy) return;
    copy->SetActive(true);  // the template waits inactive in the scene
    currentTaxiObject.Reset(copy);
    auto* car = copy->GetComponent<platform::CarController>();
    if (!car) engine::DebugLog::Error("VehicleManagerController: the vehicle template {} has no CarController", taxi->Path());
    if (platform::FollowCamera* camera = followCamera.Get(); camera && car)
        camera->SetTarget(car);
    else if (!camera)
        engine::DebugLog::Error("VehicleManagerController: no followCamera set; the camera does not follow the vehicle");
    // Raised once the copy is active and the camera has been given its target; this event is how
    // the game manager learns which vehicle is in play.
    if (VehicleDelegates* vehicle = VehicleDelegates::Instance()) vehicle->VehicleIsSet.Raise(copy);
    if (platform::Dashboard* dashboard = dashboardInputs.Get())
        dashboard->SetVehicle(car);
    else
        engine::DebugLog::Error("VehicleManagerController: no dashboardInputs set; the gauges show nothing");
    // Challenge levels replace the camera's offset; in city mode it keeps the one it has.
    if (SavedProgress::Mode() == SavedProgress::kChallengeMode && followCamera)
        followCamera->SetFollowOffset(kChallengeCameraHeight, kChallengeCameraDistance);
    // Skipped when the scene already names an end camera in the endCamera field.
    if (!endCamera) HideEndCamera();
    isVehicleSet = true;
}

void VehicleManagerController::HideEndCamera() {
    engine::GameObject* camera = FindActiveWithTag(*GetScene(), kEndCameraTag);
    if (!camera) return;  // a city scene has none; the stunt finish then shows no end camera
    // Kept before switching the camera off, because the tag search passes over inactive objects
    // and could not find it again.
    endCamera.Reset(camera);
    camera->SetActive(false);
}

void VehicleManagerController::InitOtherVehicle() {
    if (!levelModel) {
        engine::DebugLog::Error("VehicleManagerController: no level settings; no chase vehicle is placed");
        return;
    }
    // The flags are tested in this order, so a level with both isCop and isSpy gets the cop entry.
    // With none set, no chase vehicle is placed. The level controller raises this event on each
    // CustomerInTaxi, so a later customer sends the vehicle back to the chase start.
    if (levelModel->isCop)
        InstantiateChaseVehicle(Vehicle(kCopVehicle));
    else if (levelModel->isSpy)
        InstantiateChaseVehicle(Vehicle(kSpyVehicle));
    else if (levelModel->isCriminal)
        InstantiateChaseVehicle(Vehicle(kCriminalVehicle));
}

// The chase vehicle is not copied: the scene's own object is moved to the chase start and shown.
void VehicleManagerController::InstantiateChaseVehicle(engine::GameObject* otherVehicle) {
    if (!otherVehicle) return;
    engine::GameObject* start = currentLevel ? currentLevel->GetChild(kChaseStartChild) : nullptr;
    if (!start) {
        engine::DebugLog::Error("VehicleManagerController: the level has no chase start (child {}); the chase "
                                "vehicle is not placed",
                                kChaseStartChild);
        return;
    }
    otherVehicleGO.Reset(otherVehicle);
    // Posed before it is switched on, so it does not appear at its old place first. The world pose
    // is used because the two objects need not share a parent.
    otherVehicle->GetTransform().SetWorldPose(start->GetTransform().WorldPose());
    otherVehicle->SetActive(true);
}

void VehicleManagerController::PlayCutScene() {
    // Goes straight to CustomerInTaxi without ReachedCustomer, so the customer boards without the
    // fade and control reset of OnReachedCustomer.
    if (LevelDelegates* level = LevelDelegates::Instance()) level->CustomerInTaxi.Raise();
}

void VehicleManagerController::TimeOver(std::string_view) {}

void VehicleManagerController::DestinationVisible(bool flag) {
    // The arrow is the reverse of the flag: shown while the destination is out of view, hidden
    // once it is visible.
    if (engine::GameObject* guide = arrow.Get())
        guide->SetActive(!flag);
    else
        engine::DebugLog::Error("VehicleManagerController: no arrow set; the destination has no guidance arrow");
}

void VehicleManagerController::HandleUserReachedCustomer() {
    // On other levels the arrow is left as it is when the customer is reached.
    if (levelModel && levelModel->isCriminal) StartRoutine(HideArrowLater());
}

engine::Routine VehicleManagerController::HideArrowLater() {
    co_await engine::WaitForSeconds(kArrowHideDelay);
    // Read again after the wait, since the arrow object may be gone by then.
    if (engine::GameObject* guide = arrow.Get()) guide->SetActive(false);
}

void VehicleManagerController::CustomerInTaxi() { isCustomerInTaxi = true; }

// Every hit at or above the threshold raises the time-up again; the level controller ignores
// the repeats once the level is over.
void VehicleManagerController::CarHit() {
    ++carHitCount;
    if (GameDelegates* game = GameDelegates::Instance())
        game->InitDamageBar.Raise();
    else
        engine::DebugLog::Error("VehicleManagerController: no GameDelegates hub in the scene; the damage bar stays");
    if (levelModel && levelModel->isCop) return;  // the police car is never busted; ChaseCarHit counts its rams
    // With a strength of 5, hits 1 to 4 only update the damage bar and the fifth raises "busted",
    // which the level controller treats as an immediate fail.
    if (carHitCount >= SavedProgress::TaxiStrength(currentTaxi)) RaiseTimeUp("busted");
}

// Only rams of the getaway car count toward the arrest, not bumps into traffic.
void VehicleManagerController::ChaseCarHit() {
    ++chaseHitCount;
    // The count rises on any level, but it ends the level only when isCop is set; "caught" is a
    // winning reason for the level controller.
    if (levelModel && levelModel->isCop && chaseHitCount >= kHitsToCatch) RaiseTimeUp("caught");
}

// The reason must be one of the strings in the level controller's kTimeUpRules; any other is
// logged there and the level goes on.
void VehicleManagerController::RaiseTimeUp(std::string_view reason) {
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise(reason);
    else
        engine::DebugLog::Error("VehicleManagerController: no LevelDelegates hub in the scene; \"{}\" is not raised",
                                reason);
}

void VehicleManagerController::ShowCustomers() {}

void VehicleManagerController::HideCustomers() {}

void VehicleManagerController::ResetVehicleToStart() {
    // Does nothing when no vehicle was spawned or it has no CarController. The hit counts are not
    // touched, so earlier hits still count after a reset.
    platform::CarController* car = currentTaxiObject ? currentTaxiObject->GetComponent<platform::CarController>() : nullptr;
    if (car) car->ResetVehicle();
}

}  // namespace game
