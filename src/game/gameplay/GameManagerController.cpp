/*
 * Prepares a level and opens it. Start reads the mode and chosen taxi from SavedProgress, reports
 * the start, subscribes to the event hubs and fills the tank; the level and vehicle objects then
 * arrive through LevelSet and VehicleSet. LoadingComplete finally raises the music cue and the
 * objective dialog, taking the text from the level object that LevelSet stored, so LevelIsSet has
 * to be raised before it runs. Hubs are fetched where they are needed, and an absent one is logged
 * with what will not happen.
 */
#include "game/gameplay/GameManagerController.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/SavedProgress.h"
#include "game/core/SoundDelegate.h"
#include "game/core/VehicleDelegates.h"
#include "game/hud/FuelConsumption.h"
#include "platform/ads/AdsUtility.h"
#include "platform/analytics/CustomAnalytics.h"

namespace game {

namespace {
void ReportMissingHub(const char* hub, const char* what) {
    engine::DebugLog::Error("GameManagerController: no {} hub in the scene; {}", hub, what);
}
}  // namespace

void GameManagerController::Reflect(engine::FieldVisitor& v) {
    v("isTesting", isTesting);
    v("testLevel", testLevel);
    v("miniMap", miniMap);
}

void GameManagerController::Start() {
    LowerLightingOnSmallDevices();
    platform::AdsUtility::HideBigBanner();
    ReportLevelStart();
    // Has to precede FillTank, which sizes the tank from currentVehicle.
    currentVehicle = SavedProgress::CurrentTaxi();
    SubscribeHandlers();
    FillTank();
    if (GameDelegates* game = GameDelegates::Instance())
        game->ShowLoadingScreen.Raise(false);
    else
        ReportMissingHub("GameDelegates", "the loading screen is not hidden");
    ScheduleLevelOpening();
}

void GameManagerController::LowerLightingOnSmallDevices() {
    const int memoryMB = engine::Device().systemMemoryMB;
    // A device with exactly kLowMemoryMB keeps its shadows. Below that, only the first active
    // light found is changed.
    if (memoryMB >= kLowMemoryMB) return;
    engine::Light* light = GetScene()->FindFirstActive<engine::Light>();
    if (!light) return;  // nothing casts shadows, so nothing to save
    light->SetShadows(engine::LightShadows::None);
    engine::DebugLog::Info("GameManagerController: {} MB of memory, the scene light casts no shadows", memoryMB);
}

// The two modes use different event names: level 3 is reported as "User_Started_3" in the city and
// "User_Started_LevelNo_3" in a challenge. Any other mode reports nothing and leaves currentLevel
// as it was.
void GameManagerController::ReportLevelStart() {
    if (SavedProgress::Mode() == SavedProgress::kCityMode) {
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kCityMode);
        platform::CustomAnalytics::LogDesignEvent("User_Started_" + std::to_string(currentLevel));
    }
    if (SavedProgress::Mode() == SavedProgress::kChallengeMode) {
        currentLevel = SavedProgress::CurrentLevel(SavedProgress::kChallengeMode);
        platform::CustomAnalytics::LogDesignEvent("User_Started_LevelNo_" + std::to_string(currentLevel));
    }
}

// A city level starts on a full tank of the chosen vehicle's size; the stunt courses, like their
// missing countdown, are limited by the course alone.
void GameManagerController::FillTank() {
    if (SavedProgress::Mode() != SavedProgress::kCityMode) return;
    GameDelegates* game = GameDelegates::Instance();
    if (!game) {
        ReportMissingHub("GameDelegates", "the tank is not filled");
        return;
    }
    // ShowFuelBar carries the tank size for this vehicle; InitFuelBar carries no value, so it
    // follows once the size has been passed on.
    game->ShowFuelBar.Raise(FuelConsumption::TankSecondsOfVehicle(currentVehicle));
    game->InitFuelBar.Raise();
}

// Each hub is tested separately, so one that is absent costs only its own subscriptions.
void GameManagerController::SubscribeHandlers() {
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->LevelIsSet.Subscribe<&GameManagerController::LevelSet>(this);
    else
        ReportMissingHub("LevelDelegates", "the level object will not be known");
    if (VehicleDelegates* vehicle = VehicleDelegates::Instance())
        vehicle->VehicleIsSet.Subscribe<&GameManagerController::VehicleSet>(this);
    else
        ReportMissingHub("VehicleDelegates", "the vehicle object will not be known");
    if (GameDelegates* game = GameDelegates::Instance()) {
        // LoadingComplete has two ways in: this event and the routine started by
        // ScheduleLevelOpening.
        game->LoadingComplete.Subscribe<&GameManagerController::LoadingComplete>(this);
        game->LogEvent.Subscribe<&GameManagerController::LogLevelEvent>(this);
    } else {
        ReportMissingHub("GameDelegates", "loading-complete and log events are not handled");
    }
}

void GameManagerController::ScheduleLevelOpening() { StartRoutine(LoadingCompleteLater()); }

engine::Routine GameManagerController::LoadingCompleteLater() {
    // Counts game time, so a stopped time scale holds the opening back. If LevelIsSet has not been
    // raised by the end of the wait, LoadingComplete logs an error and opens no dialog.
    co_await engine::WaitForSeconds(kOpeningDelay);
    LoadingComplete();
}

// Only stores the object; whether it has a LevelModel is checked in LoadingComplete, when the text
// is needed.
void GameManagerController::LevelSet(engine::GameObject* levelGO) { currentLevelGO.Reset(levelGO); }

void GameManagerController::VehicleSet(engine::GameObject* vehicleGO) {
    // Recorded in every mode, before the city check; only a city level goes on to point the
    // minimap at the vehicle.
    currentVehicleGO.Reset(vehicleGO);
    if (SavedProgress::Mode() != SavedProgress::kCityMode) return;
    if (platform::MiniMap* map = miniMap.Get())
        map->SetTarget(vehicleGO);
    else
        engine::DebugLog::Error("GameManagerController: no miniMap set on {}; the minimap follows nothing",
                                GetGameObject()->Path());
}

void GameManagerController::LoadingComplete() {
    SoundDelegate* sound = SoundDelegate::Instance();
    GameDelegates* game = GameDelegates::Instance();
    // Both hubs are checked before anything is raised, so the music does not start for a level
    // whose dialog has no hub to open it.
    if (!sound || !game) {
        ReportMissingHub(sound ? "GameDelegates" : "SoundDelegate", "the level cannot open");
        return;
    }
    sound->GamePlayNormalSound.Raise(true);
    game->ShowLoadingScreen.Raise(false);
    // Looked up after the loading screen is hidden, so a level object that is absent or has no
    // LevelModel leaves the scene visible with its music cue raised, and only the dialog is
    // skipped.
    LevelModel* level = currentLevelGO ? currentLevelGO->GetComponent<LevelModel>() : nullptr;
    if (!level) {
        engine::DebugLog::Error("GameManagerController: {}; the objective dialog cannot open",
                                currentLevelGO ? "the level object has no LevelModel" : "no level object has been set");
        return;
    }
    game->ShowObjectiveDialog.Raise(level->levelText);
}

void GameManagerController::LogLevelEvent(std::string_view) {}

}  // namespace game
