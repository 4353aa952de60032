#include "game/gameplay/LevelController.h"

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SavedProgress.h"

namespace game {

void LevelController::RegisterOperations() {
    engine::MethodRegistry::Bind<&LevelController::TimeStart>(kTypeName, "TimeStart");
}

void LevelController::Reflect(engine::FieldVisitor& v) {
    v("IsTesting", IsTesting);
    v("testLevel", testLevel);
    v("levelLoadFadeObj", levelLoadFadeObj);
    v("TrafficJam", TrafficJam);
    v("TrafficJam2", TrafficJam2);
    v("fadeImage", fadeImage);
}

void LevelController::Start() {
    if (SavedProgress::Mode() == SavedProgress::kCityMode)
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kCityMode);
    if (SavedProgress::Mode() == SavedProgress::kChallengeMode)
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kChallengeMode);
    LevelDelegates* level = LevelDelegates::Instance();
    if (!level) {
        engine::DebugLog::Error("LevelController: no LevelDelegates hub in the scene; the level is not set");
        return;
    }
    SubscribeHandlers();
    level->SetTheLevel.Raise();
}

void LevelController::SubscribeHandlers() {
    LevelDelegates* level = LevelDelegates::Instance();
    level->TimerOver.Subscribe<&LevelController::TimeOver>(this);
    level->SetTheLevel.Subscribe<&LevelController::InitLevel>(this);
    level->ReachedCustomer.Subscribe<&LevelController::userReachedCustomer>(this);
    level->ReachedDestination.Subscribe<&LevelController::customerReachedDestination>(this);
    level->CustomerInTaxi.Subscribe<&LevelController::customerInTaxi>(this);
}

void LevelController::InitLevel() {
    engine::GameObject& self = *GetGameObject();
    engine::GameObject* picked = currentLevel >= 1 ? self.GetChild(static_cast<size_t>(currentLevel - 1)) : nullptr;
    if (!picked) {
        engine::DebugLog::Error("LevelController: no level object for level {} under {} ({} children)", currentLevel,
                                self.Path(), self.ChildCount());
        return;
    }
    currentLevelGO.Reset(picked);
    ActivateLevelByName();
    if (!TakePointContainers()) return;
    currentLevelModel.Reset(picked->GetComponent<LevelModel>());
    if (!currentLevelModel)
        engine::DebugLog::Error("LevelController: {} has no LevelModel", picked->Path());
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
    engine::GameObject* pickups = level->GetChild(1);
    engine::GameObject* dropoffs = level->GetChild(2);
    if (!pickups || !dropoffs) {
        engine::DebugLog::Error("LevelController: {} lacks its pick-up (child 1) or drop-off (child 2) container",
                                level->Path());
        return false;
    }
    levelPickingPoints.Reset(pickups);
    ShowOnlyChild(*pickups, currentPoint);
    levelDropingPoints.Reset(dropoffs);
    pickups->SetActive(true);
    dropoffs->SetActive(false);
    return true;
}

void LevelController::ShowOnlyChild(engine::GameObject& container, int index) {
    for (size_t i = 0; i < container.ChildCount(); ++i)
        container.GetChild(i)->SetActive(static_cast<int>(i) == index);
}

void LevelController::LevelSet() {
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->LevelHasSet.Raise(currentLevelGO.Get());
    else
        engine::DebugLog::Error("LevelController: no LevelDelegates hub in the scene; LevelHasSet not raised");
}

void LevelController::TimeStart() {
    engine::GameObject* pickups = levelPickingPoints.Get();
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
    currentPointModel.Reset(model);
    game->ShowTimer.Raise(model->numSec);
    game->InitTimer.Raise();
}

// filled in with the customer flow
void LevelController::TimeOver(std::string_view) {}

// filled in with the customer flow
void LevelController::userReachedCustomer() {}

// filled in with the customer flow
void LevelController::customerReachedDestination() {}

// filled in with the customer flow
void LevelController::customerInTaxi() {}

}  // namespace game
