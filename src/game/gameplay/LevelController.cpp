/*
 * Carries one level from the choice of its level object to a win or a loss. Start reads the saved
 * level, subscribes and raises SetTheLevel, which comes back into InitLevel; that takes the point
 * containers and announces the level with LevelIsSet. From then on events drive it:
 * ReachedCustomer leads through CustomerInTaxi to the boarding routine, ReachedDestination
 * advances currentPoint, and TimerOver ends the level by a table of reasons. currentPoint indexes
 * pick-up and drop-off points alike, while stage_, timeOver and customerReached decide which point
 * may show and which events still count.
 */
#include "game/gameplay/LevelController.h"

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Scene.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SavedProgress.h"
#include "game/core/VehicleDelegates.h"
#include "game/hud/HudController.h"
#include "game/world/Passenger.h"
#include "game/world/RiderController.h"

namespace game {

void LevelController::RegisterOperations() {
    // Callers find these methods by the strings, so a renamed method must keep its string or its
    // callers must change with it.
    engine::MethodRegistry::Bind<&LevelController::TimeStart>(kTypeName, "TimeStart");
    engine::MethodRegistry::Bind<&LevelController::ContinueLevel>(kTypeName, "ContinueLevel");
}

namespace {
// The hub, or null with one error line saying what the missing hub costs.
template <class H>
H* Hub(const char* consequence) {
    H* hub = H::Instance();
    if (!hub) engine::DebugLog::Error("LevelController: no {} hub in the scene; {}", H::kTypeName, consequence);
    return hub;
}
}  // namespace

void LevelController::Reflect(engine::FieldVisitor& v) {
    // Running state such as currentLevel, currentPoint and stage_ is not visited, so it starts
    // from the defaults in the class.
    v("isTesting", isTesting);
    v("testLevel", testLevel);
    v("levelLoadFade", levelLoadFade);
    v("trafficJam", trafficJam);
    v("trafficJam2", trafficJam2);
    v("fadeImage", fadeImage);
}

void LevelController::Start() {
    // In a mode that is neither city nor challenge, currentLevel keeps its value; with the default
    // 0, InitLevel reports an error and sets nothing up.
    if (SavedProgress::Mode() == SavedProgress::kCityMode)
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kCityMode);
    if (SavedProgress::Mode() == SavedProgress::kChallengeMode)
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kChallengeMode);
    LevelDelegates* level = LevelDelegates::Instance();
    if (!level) {
        engine::DebugLog::Error("LevelController: no LevelDelegates hub in the scene; the level is not set");
        return;
    }
    // Must come before the raise: InitLevel is itself a SetTheLevel handler, and raising before it
    // is attached would leave the level unset.
    SubscribeHandlers();
    level->SetTheLevel.Raise();
}

void LevelController::SubscribeHandlers() {
    // Used without a null check because Start calls this after it has found the hub.
    LevelDelegates* level = LevelDelegates::Instance();
    level->TimerOver.Subscribe<&LevelController::TimeOver>(this);
    level->SetTheLevel.Subscribe<&LevelController::InitLevel>(this);
    level->ReachedCustomer.Subscribe<&LevelController::OnReachedCustomer>(this);
    level->ReachedDestination.Subscribe<&LevelController::OnReachedDestination>(this);
    level->CustomerInTaxi.Subscribe<&LevelController::OnCustomerInTaxi>(this);
}

void LevelController::InitLevel() {
    engine::GameObject& self = *GetGameObject();
    // Levels count from 1 and children from 0, so level 3 is child 2. The test comes before the
    // cast because 0 - 1 as size_t would be a huge index.
    engine::GameObject* picked = currentLevel >= 1 ? self.GetChild(static_cast<size_t>(currentLevel - 1)) : nullptr;
    if (!picked) {
        engine::DebugLog::Error("LevelController: no level object for level {} under {} ({} children)", currentLevel,
                                self.Path(), self.ChildCount());
        return;
    }
    currentLevelGO.Reset(picked);
    // The points first, while the level object is still off: turning it on then enables only the
    // first customer's figure, which so becomes the current passenger.
    if (!TakePointContainers()) return;
    ActivateLevelByName();
    // A missing LevelModel does not stop the set-up, so code that uses currentLevelModel has to
    // test it.
    currentLevelModel.Reset(picked->GetComponent<LevelModel>());
    if (!currentLevelModel)
        engine::DebugLog::Error("LevelController: {} has no LevelModel", picked->Path());
    // Raised last, so that handlers receiving the level object find its containers taken and the
    // activation done.
    LevelSet();
}

// Picked by position, shown by name: a level object whose name does not match its position
// stays hidden, which makes such a scene error visible at once.
void LevelController::ActivateLevelByName() {
    const std::string wanted = "Level_" + std::to_string(currentLevel);
    engine::GameObject& self = *GetGameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject* child = self.GetChild(i);
        child->SetActive(child->Name() == wanted);
    }
}

bool LevelController::TakePointContainers() {
    engine::GameObject* level = currentLevelGO.Get();
    // Relies on the fixed child order of a level object: child 0 is the start point the vehicle
    // manager spawns at, then pick-ups, then drop-offs. Neither reference is stored unless both
    // containers exist.
    engine::GameObject* pickups = level->GetChild(1);
    engine::GameObject* dropoffs = level->GetChild(2);
    if (!pickups || !dropoffs) {
        engine::DebugLog::Error("LevelController: {} lacks its pick-up (child 1) or drop-off (child 2) container",
                                level->Path());
        return false;
    }
    levelPickUpPoints.Reset(pickups);
    ShowOnlyChild(*pickups, currentPoint);
    levelDropOffPoints.Reset(dropoffs);
    pickups->SetActive(true);
    dropoffs->SetActive(false);
    return true;
}

// An index with no matching child, such as 3 in a container of three, turns the whole row off.
void LevelController::ShowOnlyChild(engine::GameObject& container, int index) {
    for (size_t i = 0; i < container.ChildCount(); ++i)
        container.GetChild(i)->SetActive(static_cast<int>(i) == index);
}

void LevelController::LevelSet() {
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->LevelIsSet.Raise(currentLevelGO.Get());
    else
        engine::DebugLog::Error("LevelController: no LevelDelegates hub in the scene; LevelIsSet not raised");
}

void LevelController::TimeStart() {
    // A missing container, child or PointModel ends in the same error and leaves currentPointModel
    // as it was.
    engine::GameObject* pickups = levelPickUpPoints.Get();
    engine::GameObject* point = pickups ? pickups->GetChild(static_cast<size_t>(currentPoint)) : nullptr;
    PointModel* model = point ? point->GetComponent<PointModel>() : nullptr;
    if (!model) {
        engine::DebugLog::Error("LevelController: no PointModel on pick-up point {} of level {}; the countdown "
                                "cannot start",
                                currentPoint, currentLevel);
        return;
    }
    GameDelegates* game = GameDelegates::Instance();
    if (!game) {
        engine::DebugLog::Error("LevelController: no GameDelegates hub in the scene; the countdown cannot start");
        return;
    }
    // Storing the model also records that this level runs a countdown, which NextCustomer tests.
    // ShowTimer hands over the seconds before InitTimer is raised.
    currentPointModel.Reset(model);
    game->ShowTimer.Raise(model->numSec);
    game->InitTimer.Raise();
}

// --- the customer flow -------------------------------------------------------------------

void LevelController::OnReachedCustomer() {
    StartRoutine(FadeInFadeOut());
    SetActive(levelPickUpPoints, false);
    // Set before CustomerInTaxi is raised, since that event runs OnCustomerInTaxi and starts the
    // boarding routine. In this stage a continue shows neither point.
    stage_ = Stage::Boarding;
    if (GameDelegates* game = Hub<GameDelegates>("the controls are not locked")) game->ResetVehicleControls.Raise();
    if (LevelDelegates* level = Hub<LevelDelegates>("the customer does not board")) level->CustomerInTaxi.Raise();
    if (VehicleDelegates* vehicle = Hub<VehicleDelegates>("ShowCustomers is not raised"))
        vehicle->ShowCustomers.Raise();
}

void LevelController::OnCustomerInTaxi() {
    // Boarding starts here and not in OnReachedCustomer because the vehicle manager's PlayCutScene
    // raises this event too. A level without isCustomer still asks for its chase vehicle.
    if (currentLevelModel && currentLevelModel->isCustomer) StartRoutine(DelayedCustomer());
    if (VehicleDelegates* vehicle = Hub<VehicleDelegates>("no chase vehicle is placed"))
        vehicle->InitChaseVehicle.Raise();
}

// Real time throughout: the passenger boards even while the world runs in slow motion or paused.
engine::Routine LevelController::DelayedCustomer() {
    co_await engine::WaitForSecondsRealtime(kPassengerChoiceSeconds);
    engine::Ref<RiderController> rider(GetScene()->FindFirstActive<RiderController>());
    const Passenger* passenger = Passenger::currentPassenger.Get();
    if (!rider || !passenger) {
        engine::DebugLog::Error("LevelController: {}; the customer cannot board and no drop-off point is shown",
                                rider ? "no passenger has been enabled" : "the player's vehicle has no RiderController");
        co_return;
    }
    rider->riderIndex = passenger->passengerNumber;
    co_await engine::WaitForSecondsRealtime(kBoardingSeconds);
    // Tested again because the vehicle can be destroyed during the wait.
    if (!rider) {
        engine::DebugLog::Error("LevelController: the player's vehicle left while the customer boarded");
        co_return;
    }
    rider->ActivateRider();
    // Recorded before the test below: if the level has ended, ContinueLevel needs this stage to
    // know that the drop-off is due. If the continue came during the wait, timeOver is clear again
    // and the point shows here.
    stage_ = Stage::DroppingOff;
    // A level that ended meanwhile shows no drop-off; ContinueLevel shows it if the level goes on.
    if (timeOver || customerReached) co_return;
    ShowDropoff();
}

void LevelController::OnReachedDestination() {
    if (timeOver) return;
    // currentPoint is now both the number delivered and the index of the next point. With
    // customerCount 3, the first delivery gives 1 and moves on to point 1, the third gives 3 and
    // wins, and a further one would match neither test.
    ++currentPoint;
    // The delivered customer leaves the cab before the next one boards.
    if (RiderController* rider = GetScene()->FindFirstActive<RiderController>()) rider->DeactivateRiders();
    if (!currentLevelModel) {
        engine::DebugLog::Error("LevelController: no LevelModel for level {}; the delivery cannot be counted", currentLevel);
        return;
    }
    if (currentPoint < currentLevelModel->customerCount) return NextCustomer();
    if (currentPoint != currentLevelModel->customerCount) return;
    SetActive(levelDropOffPoints, false);
    Win();
    StartRoutine(FadeInFadeOut());
    if (VehicleDelegates* vehicle = Hub<VehicleDelegates>("HideCustomers is not raised"))
        vehicle->HideCustomers.Raise();
}

// The next customer waits at the pick-up point of the same index, with a countdown of its own
// when the level runs one.
void LevelController::NextCustomer() {
    SetActive(levelDropOffPoints, false);
    stage_ = Stage::PickingUp;
    ShowPickup();
    // Still the previous customer's model here, set if a countdown was started; TimeStart replaces
    // it with the new point's.
    if (currentPointModel) TimeStart();
}

namespace {
// What ends a level and how: the reasons a level is over, as raised on LevelDelegates.TimerOver.
enum class Ending { kWinIfSurvived, kWin, kTimeOverScreen, kFuelEndedScreen, kFailNow };

// One row per reason: the string that arrives with TimerOver, what it leads to and the FailReason
// to record. The rows that can win carry kUnknown, so a win records no failure.
struct TimeUpRule {
    std::string_view type;
    Ending ending;
    FailReason reason;
};

constexpr TimeUpRule kTimeUpRules[] = {
    {"time_over", Ending::kWinIfSurvived, FailReason::kUnknown},  // a countdown with no time left
    {"caught", Ending::kWin, FailReason::kUnknown},               // the police rammed the getaway car enough
    {"time", Ending::kTimeOverScreen, FailReason::kTimeUp},
    {"fuel", Ending::kFuelEndedScreen, FailReason::kOutOfFuel},
    {"busted", Ending::kFailNow, FailReason::kWrecked},           // hits reached the taxi's strength
    {"fall", Ending::kFailNow, FailReason::kFellOff},
    {"water", Ending::kFailNow, FailReason::kInWater},
};

// Needs an exact match. The returned pointer stays valid because the table has static lifetime.
const TimeUpRule* RuleOf(std::string_view type) {
    for (const TimeUpRule& rule : kTimeUpRules)
        if (rule.type == type) return &rule;
    return nullptr;
}
}  // namespace

void LevelController::TimeOver(std::string_view timeType) {
    if (customerReached) return;
    const TimeUpRule* rule = RuleOf(timeType);
    if (!rule) {
        engine::DebugLog::Error("LevelController: unknown time-up reason \"{}\"; the level goes on", timeType);
        return;
    }
    // Set for winning reasons too: from here OnReachedDestination ignores arrivals, and a boarding
    // routine still waiting does not show its drop-off.
    timeOver = true;
    SetActive(levelPickUpPoints, false);
    SetActive(levelDropOffPoints, false);
    // On spy and criminal levels an expired countdown wins and a "busted" is recorded as kCaught;
    // elsewhere "busted" stays kWrecked.
    const bool chaseToSurvive = currentLevelModel && (currentLevelModel->isSpy || currentLevelModel->isCriminal);
    // The first failure is the one the dialog names: a fall ending during the time-over screen
    // does not rename it.
    if (failReason == FailReason::kUnknown)
        failReason = rule->reason == FailReason::kWrecked && chaseToSurvive ? FailReason::kCaught : rule->reason;
    switch (rule->ending) {
        case Ending::kWinIfSurvived:
            if (chaseToSurvive) Win();
            break;
        case Ending::kWin: Win(); break;
        case Ending::kTimeOverScreen:
            if (GameDelegates* game = Hub<GameDelegates>("the time-over screen does not show")) game->ShowTimeOverScreen.Raise();
            break;
        case Ending::kFuelEndedScreen:
            if (GameDelegates* game = Hub<GameDelegates>("the fuel-ended screen does not show")) game->ShowFuelEndedScreen.Raise();
            break;
        case Ending::kFailNow: FailNow(timeType == "busted"); break;
    }
}

// A wrecked taxi, a fall or water end the level at once, with no continue to offer.
void LevelController::FailNow(bool wrecked) {
    // ContinueLevel does not clear this flag and refuses to go on once it is set.
    if (wrecked) busted = true;
    if (GameDelegates* game = Hub<GameDelegates>("the fail dialog does not show")) game->ShowLevelFailDialog.Raise();
}

void LevelController::Win() {
    GameDelegates* game = Hub<GameDelegates>("the level cannot be won");
    if (!game) return;
    const HudController* hud = HudController::Of(GetScene());
    if (hud && hud->LevelOver()) return;  // failed (or won) already: a level ends once
    // Stays open until the function returns, so it spans the handlers raised below.
    engine::PrefsTransaction win(engine::Prefs());   // the unlock and the coins, in one commit
    game->ShowLevelSuccessDialog.Raise();
    game->UpdateCoinBar.Raise(kWinCoins);
    // Makes TimeOver ignore later reasons and ContinueLevel refuse. The early returns above leave
    // it false.
    customerReached = true;
    game->StopTimer.Raise();
}

void LevelController::ContinueLevel() {
    if (customerReached) {
        engine::DebugLog::Error("LevelController: ContinueLevel after the level was won; nothing to continue");
        return;
    }
    if (busted) {
        engine::DebugLog::Error("LevelController: ContinueLevel after the vehicle was busted; the level stays lost");
        return;
    }
    // Clearing both lets the next failure be recorded under its own reason. The countdown is not
    // restarted here.
    timeOver = false;
    failReason = FailReason::kUnknown;
    // During Boarding neither line applies: DelayedCustomer shows the drop-off itself when it
    // finishes.
    if (stage_ == Stage::PickingUp) ShowPickup();
    if (stage_ == Stage::DroppingOff) ShowDropoff();
}

void LevelController::ShowPickup() {
    SetActive(levelPickUpPoints, true);
    if (engine::GameObject* pickups = levelPickUpPoints.Get()) ShowOnlyChild(*pickups, currentPoint);
}

void LevelController::ShowDropoff() {
    // Uses the same index as the pick-up, so the second customer, currentPoint 1, has child 1 in
    // both containers.
    SetActive(levelDropOffPoints, true);
    if (engine::GameObject* dropoffs = levelDropOffPoints.Get()) ShowOnlyChild(*dropoffs, currentPoint);
}

engine::Routine LevelController::FadeInFadeOut() {
    if (!fadeImage) {
        engine::DebugLog::Error("LevelController: no fadeImage set on {}; the screen does not fade", GetGameObject()->Path());
        co_return;
    }
    fadeImage->SetActive(true);
    // Real seconds, so the overlay also ends while the game is paused. The reference is then
    // tested again, since the image may be gone after the wait.
    co_await engine::WaitForSecondsRealtime(kFadeSeconds);
    SetActive(fadeImage, false);
}

// An empty reference is skipped quietly, so callers can hide points without asking whether a level
// was set.
void LevelController::SetActive(engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace game
