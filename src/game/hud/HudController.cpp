#include "game/hud/HudController.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/InputGate.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleRequests.h"
#include "game/core/GameConstants.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/SavedProgress.h"
#include "game/core/SoundDelegate.h"
#include "game/core/StarRating.h"
#include "game/core/TimeScalePriority.h"
#include "game/cutscenes/StuntIntroCutScene.h"
#include "game/hud/CountdownFormat.h"
#include "game/hud/FuelConsumption.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/CustomAnalytics.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kCityScene = "GamePlay";
constexpr const char* kStuntScene = "Gameplay_stunt";

GameDelegates* GameHub(const char* consequence) {
    GameDelegates* hub = GameDelegates::Instance();
    if (!hub) engine::DebugLog::Error("HudController: no GameDelegates hub in the scene; {}", consequence);
    return hub;
}

SoundDelegate* SoundHub(const char* consequence) {
    SoundDelegate* hub = SoundDelegate::Instance();
    if (!hub) engine::DebugLog::Error("HudController: no SoundDelegate hub in the scene; {}", consequence);
    return hub;
}

// The level number in the analytics names of the level's end.
std::string LevelEventName(const char* cityPrefix, const char* challengePrefix, int mode) {
    if (mode == SavedProgress::kCityMode)
        return cityPrefix + std::to_string(SavedProgress::CurrentLevel(mode));
    return challengePrefix + std::to_string(SavedProgress::CurrentLevel(mode)) + "StuntMode";
}

bool KnownMode(int mode) { return mode == SavedProgress::kCityMode || mode == SavedProgress::kChallengeMode; }

}  // namespace

void HudController::Reflect(engine::FieldVisitor& v) {
    v("timer", countdown.timer);
    v("fuelBar", fuel.fuelBar);
    v("fuelTankSeconds", fuel.tankSeconds);
    v("fuelSecondsLeft", fuel.secondsLeft);
    v("damageBar", damage.damageBar);
    v("dangerBarOff", danger.dangerBarOff);
    v("dangerBarOn", danger.dangerBarOn);
    v("dangerImageScreen", danger.dangerImageScreen);
    v("coinBar", coins.coinBar);
    v("coinsCollectedBar", collected.coinsCollectedBar);
    v("ringsCollectedBar", collected.ringsCollectedBar);
    v("stuntsCollectedBar", collected.stuntsCollectedBar);
    v("tasksCollectedBar", collected.tasksCollectedBar);
    v("totalCoins", collected.totalCoins);
    v("totalRings", collected.totalRings);
    v("totalStunts", collected.totalStunts);
    v("objectiveDialog", objective.objectiveDialog);
    v("pauseDialog", pause.pauseDialog);
    v("rateUsDialog", ratePrompt.rateUsDialog);
    v("levelFailDialog", levelEnd.levelFailDialog);
    v("levelCompleteDialog", levelEnd.levelCompleteDialog);
    v("loadingScreenDialog", loadingScreenDialog);
    v("timeOverScreen", levelEnd.timeOverScreen);
    v("fuelEndedScreen", levelEnd.fuelEndedScreen);
    v("gameControls", controls.gameControls);
    v("mapCanvas", mapCanvas);
    v("miniMap", miniMap);
    v("cutSceneObject", cutSceneObject);
    v("levelController", levelController);
    v("speedometer", speed.speedometer);
    v("dashboard", speed.dashboard);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void HudController::OnEnable() {
    platform::LocalAdService& ads = platform::LocalAdService::Instance();
    ads.HideNativeAd(platform::LocalAdService::kNativePlacement);
    ads.RewardedVideoCompleted.Subscribe<&HudController::RewardedVideoComplete>(this);
}

void HudController::OnDisable() {
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
    // The ad service outlives scenes: a HUD left subscribed would be rewarded after its scene.
    platform::LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this);
}

void HudController::Start() {
    SubscribeHandlers();
    controls.Show(false);
    coins.Show();
    // The objective dialog opens next; the prompt waits for it to close.
    rateUsWaiting_ = ratePrompt.CountStart();
}

void HudController::SubscribeHandlers() {
    GameDelegates* game = GameHub("the HUD hears no events");
    if (!game) return;
    game->ResetVehicleControls.Subscribe<&HudController::ResetVehicleControls>(this);
    game->ShowLoadingScreen.Subscribe<&HudController::ShowLoadingScreen>(this);
    game->ShowFuelBar.Subscribe<&HudController::ShowFuelBar>(this);
    game->InitFuelBar.Subscribe<&HudController::InitFuelBar>(this);
    game->ShowDangerBar.Subscribe<&HudController::ShowDangerBar>(this);
    game->InitDangerBar.Subscribe<&HudController::InitDangerBar>(this);
    game->ShowTimer.Subscribe<&HudController::ShowTimerBar>(this);
    game->InitTimer.Subscribe<&HudController::InitTimer>(this);
    game->ShowDamageBar.Subscribe<&HudController::ShowDamageBar>(this);
    game->InitDamageBar.Subscribe<&HudController::InitDamageBar>(this);
    game->ShowCoinBar.Subscribe<&HudController::ShowCoinBar>(this);
    game->UpdateCoinBar.Subscribe<&HudController::UpdateCoinBar>(this);
    game->ShowLevelSuccessDialog.Subscribe<&HudController::ShowCompleteDialog>(this);
    game->ShowLevelFailDialog.Subscribe<&HudController::ShowLevelFailDialog>(this);
    game->ShowRateUsDialog.Subscribe<&HudController::ShowRateUsDialog>(this);
    game->ShowObjectiveDialog.Subscribe<&HudController::ShowObjectiveDialog>(this);
    game->ShowTimeOverScreen.Subscribe<&HudController::ShowTimeOverScreen>(this);
    game->ShowFuelEndedScreen.Subscribe<&HudController::ShowFuelEndedScreen>(this);
    game->ShowCoinsCollectedBar.Subscribe<&HudController::ShowCoinsCollectedBar>(this);
    game->ShowRingsCollectedBar.Subscribe<&HudController::ShowRingsCollectedBar>(this);
    game->ShowStuntsCollectedBar.Subscribe<&HudController::ShowStuntsCollectedBar>(this);
    game->ShowTasksCollectedBar.Subscribe<&HudController::ShowTaskBar>(this);
    game->StopTimer.Subscribe<&HudController::StopAllTimer>(this);
}

// Scaled time: pause and the fail dialog slow the countdown down with the world.
// The countdown's end is the level controller's to judge: it shows the time-over screen, or wins
// a chase that was to be survived, and takes no delivery after it.
void HudController::Update() {
    if (countdown.running && countdown.Tick(engine::Time::DeltaTime())) {
        if (LevelDelegates* level = LevelDelegates::Instance())
            level->TimerOver.Raise("time");
        else
            engine::DebugLog::Error("HudController: no LevelDelegates hub in the scene; \"time\" is not reported");
    }
    if (objectiveDone_ && !LevelOver()) playedSeconds_ += engine::Time::DeltaTime();
    if (fuel.running && !LevelOver()) BurnFuel();
    controls.Update(*GetScene());
    speed.Update();
    coins.Update(engine::Time::UnscaledDeltaTime());
}

// ---------------------------------------------------------------------------------------------
// Countdown and fuel

void HudController::ShowTimerBar(float numSec) { countdown.Show(numSec); }

void HudController::InitTimer() {
    const bool started = countdown.Start();
    if (!started) {
        // No time at all: the level controller decides what that means (a chase may be won).
        if (LevelDelegates* level = LevelDelegates::Instance())
            level->TimerOver.Raise("time_over");
        else
            engine::DebugLog::Error("HudController: no LevelDelegates hub in the scene; \"time_over\" is not reported");
    }
    engine::DebugLog::Info(started ? "True" : "False");
}

void HudController::StopAllTimer() {
    countdown.Stop();
    fuel.Stop();
}

// Deliberately blind to the gauge's running flag: every step on an empty gauge reports "fuel"
// again, and the failure screen is what shows only once.
void HudController::ManageFuelBar() { DrainFuel(engine::Time::DeltaTime()); }

// The taxi the dashboard shows burns its tank as it drives; a level that is over burns nothing,
// so a continue finds the tank as the failure left it.
void HudController::BurnFuel() {
    const platform::Dashboard* gauges = speed.dashboard.Get();
    const platform::CarController* car = gauges ? gauges->Vehicle() : nullptr;
    if (!car) return;
    const float metresPerSecond = car->SpeedKmh() / 3.6f;
    DrainFuel(FuelConsumption::Burn(metresPerSecond, car->Throttle(), engine::Time::DeltaTime()));
}

void HudController::DrainFuel(float fuelSeconds) {
    if (!fuel.Drain(fuelSeconds)) return;
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise("fuel");
    else
        engine::DebugLog::Error("HudController: no LevelDelegates hub in the scene; \"fuel\" is not reported");
}

// For scripts and the way out of a level: 1 drops every standing request, anything else holds
// the world at that speed as a dialog would.
void HudController::SetTimeScale(float timeScale) {
    if (timeScale == 1) {
        engine::TimeScaleRequests::Clear();
        return;
    }
    engine::TimeScaleRequests::Request(this, TimeScalePriority::kDialog, timeScale, kNormalFixedStep * timeScale);
}

void HudController::HoldWorld(const void* dialog) {
    engine::TimeScaleRequests::Request(dialog, TimeScalePriority::kDialog, kDialogTimeScale,
                                       kNormalFixedStep * kDialogTimeScale);
}

// ---------------------------------------------------------------------------------------------
// Objective dialog

void HudController::ShowObjectiveDialog(std::string_view levelText) {
    if (!objective.Show(levelText)) return;
    SoundDelegate* sound = SoundHub("the engines are not silenced");
    if (sound && sound->StopEngineSounds.HandlerCount() > 0) sound->StopEngineSounds.Raise();
}

void HudController::HideObjectiveDialog() {
    platform::AdsUtility::HideBigBanner();  // play starts: nothing may lie over the controls
    StartEngines("the engines are not restarted");
    objective.Hide();
    objectiveDone_ = true;
    if (rateUsWaiting_) {
        rateUsWaiting_ = false;
        ratePrompt.Show();
    }
    LevelModel* level = GetScene()->FindFirstActive<LevelModel>();
    if (!level) {
        engine::DebugLog::Error("HudController: no active LevelModel in the scene; the level does not start");
        return;
    }
    // The phone-call cut scene shows the controls and starts the countdown when it ends.
    if (level->hasCutScene) {
        SetShown(cutSceneObject, "cutSceneObject", true);
        return;
    }
    StartLevelDriving(SavedProgress::Mode());
}

void HudController::StartLevelDriving(int mode) {
    if (mode == SavedProgress::kCityMode) {
        controls.Show(true);
        FollowPlayerOnMap();
        ShowCityGauges();
        if (LevelController* level = levelController.Get())
            level->TimeStart();
        else
            engine::DebugLog::Error("HudController: no levelController set on {}; the countdown does not start",
                                    GetGameObject()->Path());
    } else if (mode == SavedProgress::kChallengeMode) {
        // Challenge levels run without countdown and minimap; a course's fly-over hands the
        // controls over itself when it ends.
        if (!GetScene()->FindFirstActive<StuntIntroCutScene>()) controls.Show(true);
        countdown.Hide();
        SetShown(mapCanvas, "mapCanvas", false);
    }
}

// The damage bar falls with each hit from here on; the coin counter counts against the coins the
// level really holds.
void HudController::ShowCityGauges() {
    damage.Show();
    const LevelModel* level = GetScene()->FindFirstActive<LevelModel>();
    const engine::GameObject* coinsOfLevel = level ? level->GetGameObject()->FindChild("Coins") : nullptr;
    if (!coinsOfLevel || coinsOfLevel->ChildCount() == 0) return;
    collected.totalCoins = static_cast<int>(coinsOfLevel->ChildCount());
    collected.ShowCoins();
}

void HudController::FollowPlayerOnMap() {
    platform::MiniMap* map = miniMap.Get();
    platform::CarController* vehicle = platform::VehicleKit::FindPlayerVehicle(GetScene());
    if (!map) {
        engine::DebugLog::Error("HudController: no miniMap set on {}; the minimap follows nothing",
                                GetGameObject()->Path());
        return;
    }
    if (!vehicle) {
        engine::DebugLog::Error("HudController: no player vehicle in the scene; the minimap follows nothing");
        return;
    }
    map->SetTarget(vehicle->GetGameObject());
}

// ---------------------------------------------------------------------------------------------
// Pause

void HudController::ShowPauseDialog() {
    if (pause.IsOpen()) return;  // a second tap of II shows no second dialog or ad
    HoldWorld(&pause);
    engine::InputGate::Close(&pause);
    pause.Open();
    if (SoundDelegate* sound = SoundHub("the engines are not silenced")) sound->StopEngineSounds.Raise();
}

void HudController::OnApplicationPause(bool paused) {
    if (paused && InPlay()) ShowPauseDialog();
}

// Driving, with no dialog, screen or cut scene over the level.
bool HudController::InPlay() const {
    auto shown = [](const engine::Ref<engine::GameObject>& ref) {
        const engine::GameObject* object = ref.Get();
        return object && object->ActiveInHierarchy();
    };
    for (const auto* ref : {&pause.pauseDialog, &levelEnd.levelFailDialog, &levelEnd.levelCompleteDialog,
                            &objective.objectiveDialog, &loadingScreenDialog, &levelEnd.timeOverScreen,
                            &levelEnd.fuelEndedScreen, &ratePrompt.rateUsDialog, &cutSceneObject})
        if (shown(*ref)) return false;
    return engine::Time::TimeScale() >= 1.0f;
}

// The engines the pause silenced play again; a rate-us prompt waiting for the pause is dropped.
void HudController::ResumeGame() {
    if (!pause.IsOpen()) return;
    engine::TimeScaleRequests::Release(&pause);
    engine::InputGate::Open(&pause);
    pause.Close();
    ratePrompt.Hide();
    rateUsWaiting_ = false;
    if (SoundDelegate* sound = SoundHub("the engines are not restarted")) sound->StartEngineSounds.Raise();
}

void HudController::ShowRateUsDialog() {
    if (objective.IsOpen() || pause.IsOpen()) {
        rateUsWaiting_ = true;
        return;
    }
    ratePrompt.Show();
}

void HudController::StartEngines(const char* consequence) {
    SoundDelegate* sound = SoundHub(consequence);
    if (sound && sound->StartEngineSounds.HandlerCount() > 0) sound->StartEngineSounds.Raise();
}

// ---------------------------------------------------------------------------------------------
// Failure screens and the fail dialog

void HudController::ShowTimeOverScreen() { ShowFailureScreen(levelEnd.timeOverScreen, "timeOverScreen", "time"); }

void HudController::ShowFuelEndedScreen() { ShowFailureScreen(levelEnd.fuelEndedScreen, "fuelEndedScreen", "fuel"); }

// The level controller reports an empty tank more than once; only the first report counts.
void HudController::ShowFailureScreen(const engine::Ref<engine::GameObject>& screen, const char* field,
                                       const char* failType) {
    if (LevelOver() || !levelEnd.ClaimFailureScreen(failType)) return;
    outcome_ = Outcome::kFailed;
    SetShown(screen, field, true);
    StartRoutine(HideScreenThenFail(screen));
}

// The world and the controls keep running at full speed while the screen is up.
engine::Routine HudController::HideScreenThenFail(engine::Ref<engine::GameObject> screen) {
    co_await engine::WaitForSeconds(kFailScreenSeconds);
    if (engine::GameObject* shown = screen.Get()) shown->SetActive(false);
    OpenFailDialog();
}

// A fall, water or a wreck fails the level at once; a level already over stays as it is.
void HudController::ShowLevelFailDialog() {
    if (LevelOver()) return;
    outcome_ = Outcome::kFailed;
    OpenFailDialog();
}

// The countdown is not stopped here: it creeps on at the dialog's time scale.
void HudController::OpenFailDialog() {
    if (SoundDelegate* sound = SoundHub("the level-fail cues are not played")) {
        StopLevelMusic(*sound);
        sound->LevelFailSound.Raise(true);
        sound->StopEngineSounds.Raise();
    }
    // A busted level also ends by its countdown, but a wrecked vehicle cannot be watched away.
    const LevelController* level = levelController.Get();
    levelEnd.ShowFailDialog(level ? level->failReason : FailReason::kUnknown, !(level && level->busted));
    controls.Show(false);
    HoldWorld(&levelEnd);
    const int mode = SavedProgress::Mode();
    if (KnownMode(mode))
        platform::CustomAnalytics::LogDesignEvent(LevelEventName("User_Failed_", "User_Failed_LevelNo_", mode));
    ShowLevelEndAds();
}

void HudController::StopLevelMusic(SoundDelegate& sound) {
    sound.GamePlayNormalSound.Raise(false);
    sound.GamePlayCriminalChaseSound.Raise(false);
    sound.GamePlayPoliceChaseSound.Raise(false);
}

void HudController::ShowLevelEndAds() {
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Right);
    platform::AdsUtility::HideBanner();
    platform::AdsUtility::ShowAd(2);
}

// ---------------------------------------------------------------------------------------------
// Complete dialog

// The coins are not granted here: whoever raises the success event also raises UpdateCoinBar.
void HudController::ShowCompleteDialog() {
    if (LevelOver()) return;
    outcome_ = Outcome::kWon;
    SoundDelegate* sound = SoundHub("the level-complete cues are not played");
    if (sound) StopLevelMusic(*sound);
    if (GameDelegates* game = GameHub("the countdown is not stopped")) game->StopTimer.Raise();
    if (sound) {
        sound->LevelSuccessSound.Raise(true);
        sound->StopEngineSounds.Raise();
    }
    const int mode = SavedProgress::Mode();
    LevelEndDialogs::Win win = WinFigures(mode);
    if (KnownMode(mode)) {
        platform::CustomAnalytics::LogDesignEvent(LevelEventName("User_Completed_", "User_Completed_LevelNo_", mode));
        UnlockNextLevel(mode, SavedProgress::CurrentLevel(mode));
        KeepRecord(mode, SavedProgress::CurrentLevel(mode), win);
    }
    levelEnd.ShowCompleteDialog(win);
    controls.Show(false);
    ShowLevelEndAds();
}

// The run's figures and its stars. A stunt course has no countdown: it is rated by its coins.
LevelEndDialogs::Win HudController::WinFigures(int mode) const {
    LevelEndDialogs::Win win;
    const Countdown::Standing left = countdown.TimeLeft();
    win.timed = mode != SavedProgress::kChallengeMode && left.seconds > 0;
    win.secondsLeft = left.secondsLeft;
    win.secondsTaken = static_cast<float>(playedSeconds_);
    win.coins = collected.coinsCollected;
    win.coinsTotal = collected.totalCoins;
    win.hits = damage.hits;
    if (continued_)
        win.stars = 1;
    else if (win.timed)
        win.stars = StarRating::ForTimeLeft(left.secondsLeft, left.seconds);
    else
        win.stars = StarRating::ForCoins(win.coins, win.coinsTotal);
    return win;
}

// Written inside the win's transaction, with the coins and the unlock.
void HudController::KeepRecord(int mode, int level, LevelEndDialogs::Win& win) {
    const LevelRecords::Record before = LevelRecords::Of(mode, level);
    win.best = LevelRecords::Keep(mode, level, win.stars, win.secondsTaken);
    win.newBestTime = win.best.bestTenths != before.bestTenths;
    engine::DebugLog::Info("HudController: level {} won with {} stars in {}", level, win.stars,
                           CountdownFormat::Tenths(LevelRecords::ToTenths(win.secondsTaken)));
}

// Never lowers the unlock: replaying an early level must not take later levels away.
void HudController::UnlockNextLevel(int mode, int level) {
    const std::string_view key =
        mode == SavedProgress::kCityMode ? SavedProgress::kLevelUnlocked : SavedProgress::kLevelUnlockedChallenge;
    const int next = std::min(level + 1, SavedProgress::LevelCount(mode));
    engine::Prefs().SetInt(key, std::max(next, SavedProgress::LevelUnlocked(mode)));
}

// ---------------------------------------------------------------------------------------------
// Leaving a level

void HudController::NextLevel() {
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
    const int mode = SavedProgress::Mode();
    if (mode == SavedProgress::kCityMode) {
        engine::Prefs().SetInt(SavedProgress::kCurrentLevel,
                               std::min(SavedProgress::CurrentLevel(mode) + 1, SavedProgress::kCityLevelCount));
        // The main menu goes straight on to the garage.
        GameConstants::isNext = true;
    } else if (mode == SavedProgress::kChallengeMode) {
        engine::Prefs().SetInt(SavedProgress::kCurrentLevelChallenge,
                               std::min(SavedProgress::CurrentLevel(mode) + 1, SavedProgress::kChallengeLevelCount));
    }
    LoadScene(kMainMenuScene);
}

void HudController::RestartLevel() {
    SetTimeScale(1);
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
    const int mode = SavedProgress::Mode();
    if (mode == SavedProgress::kCityMode)
        LoadScene(kCityScene);
    else if (mode == SavedProgress::kChallengeMode)
        LoadScene(kStuntScene);
    else
        engine::DebugLog::Error("HudController: mode {} has no gameplay scene to restart", mode);
}

void HudController::GotoMainMenu() {
    SetTimeScale(1);
    if (GameDelegates* game = GameHub("the loading screen is not shown")) game->ShowLoadingScreen.Raise(true);
    platform::CustomAnalytics::LogDesignEvent("Back_to_MainMenu");
    LoadScene(kMainMenuScene);
}

void HudController::LoadScene(std::string_view name) {
    engine::DebugLog::Info("HudController: loading scene {}", name);
    engine::Scenes().LoadScene(name);
}

// ---------------------------------------------------------------------------------------------
// Loading screen, rate-us prompt, camera, control lock

void HudController::ShowLoadingScreen(bool flag) {
    SetShown(loadingScreenDialog, "loadingScreenDialog", flag);
    if (flag) StartRoutine(LoadingCompleteLater());
}

engine::Routine HudController::LoadingCompleteLater() {
    co_await engine::WaitForSeconds(kLoadingSeconds);
    if (GameDelegates* game = GameHub("loading-complete is not raised")) game->LoadingComplete.Raise();
}

void HudController::ChangeCamera() {
    if (platform::FollowCamera* camera = platform::VehicleKit::FollowCameraOf(GetScene()))
        camera->NextMode();
    else
        engine::DebugLog::Error("HudController: no follow camera in the scene; the view stays");
}

void HudController::ResetVehicleControls() { StartRoutine(LockControls()); }

// The controls are locked while the customer boards.
engine::Routine HudController::LockControls() {
    controls.Show(false);
    co_await engine::WaitForSeconds(kControlLockSeconds);
    controls.Show(true);
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video offers

// One offer per completed video, the first waiting in the order fuel, time, double reward.
void HudController::RewardedVideoComplete() {
    switch (offers.Next()) {
        case RewardedOffers::Offer::kFuel: FuelVideoReward(); break;
        case RewardedOffers::Offer::kTime: TimeVideoReward(); break;
        case RewardedOffers::Offer::kDoubleReward: DoubleVideoReward(); break;
        case RewardedOffers::Offer::kNone: break;
    }
}

void HudController::FuelVideoReward() {
    if (!offers.Take(RewardedOffers::Offer::kFuel)) return;
    levelEnd.HideFailDialog();
    controls.Show(true);
    fuel.Show(kRewardSeconds);
    fuel.Fill();
    ResumeAfterContinue();
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_Extra_Fuel");
}

void HudController::TimeVideoReward() {
    if (!offers.Take(RewardedOffers::Offer::kTime)) return;
    levelEnd.HideFailDialog();
    controls.Show(true);
    ShowTimerBar(kRewardSeconds);
    InitTimer();
    ResumeAfterContinue();
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_Extra_Time");
}

// The complete dialog stays open; the coin label follows the saved total.
void HudController::DoubleVideoReward() {
    if (!offers.Take(RewardedOffers::Offer::kDoubleReward)) return;
    if (GameDelegates* game = GameHub("the double reward is not granted")) game->UpdateCoinBar.Raise(kLevelRewardCoins);
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_2x");
}

// The level goes on: a later failure may show its screen and its offer again, a fall after the
// continue offers nothing, and the level controller takes deliveries again so the level can be won.
void HudController::ResumeAfterContinue() {
    // The level-end dialog's large banner would lie over the driving controls.
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
    levelEnd.ClearFailure();
    continued_ = true;
    outcome_ = Outcome::kPlaying;
    if (SoundDelegate* sound = SoundHub("the engines are not restarted after the continue"))
        sound->StartEngineSounds.Raise();
    engine::TimeScaleRequests::Release(&levelEnd);
    if (LevelController* level = levelController.Get())
        level->ContinueLevel();
    else
        engine::DebugLog::Error("HudController: no levelController set on {}; the level cannot be won after "
                                "the continue",
                                GetGameObject()->Path());
}

HudController* HudController::Of(const engine::Scene* scene) {
    return scene ? scene->FindFirstActive<HudController>() : nullptr;
}

void HudController::SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const {
    if (engine::GameObject* object = ref.Get())
        object->SetActive(shown);
    else
        engine::DebugLog::Error("HudController: no {} set on {}", field, GetGameObject()->Path());
}

// ---------------------------------------------------------------------------------------------
// Operations for buttons and scenario scripts

namespace {
template <auto Method>
void Bind(const char* name) {
    engine::MethodRegistry::Bind<Method>(HudController::kTypeName, name);
}
}  // namespace

void HudController::RegisterOperations() {
    using G = HudController;
    Bind<&G::ShowTimerBar>("ShowTimerBar");
    Bind<&G::InitTimer>("InitTimer");
    Bind<&G::ManageTimerBar>("ManageTimerBar");
    Bind<&G::StopAllTimer>("StopAllTimer");
    Bind<&G::ShowFuelBar>("ShowFuelBar");
    Bind<&G::InitFuelBar>("InitFuelBar");
    Bind<&G::ManageFuelBar>("ManageFuelBar");
    Bind<&G::ShowDamageBar>("ShowDamageBar");
    Bind<&G::InitDamageBar>("InitDamageBar");
    Bind<&G::ShowDangerBar>("ShowDangerBar");
    Bind<&G::InitDangerBar>("InitDangerBar");
    Bind<&G::ShowCoinBar>("ShowCoinBar");
    Bind<&G::UpdateCoinBar>("UpdateCoinBar");
    Bind<&G::ShowCoinsCollectedBar>("ShowCoinsCollectedBar");
    Bind<&G::ShowRingsCollectedBar>("ShowRingsCollectedBar");
    Bind<&G::ShowStuntsCollectedBar>("ShowStuntsCollectedBar");
    Bind<&G::ShowTaskBar>("ShowTaskBar");
    Bind<&G::SetTimeScale>("SetTimeScale");
    Bind<&G::ShowObjectiveDialog>("ShowObjectiveDialog");
    Bind<&G::HideObjectiveDialog>("HideObjectiveDialog");
    Bind<&G::ShowPauseDialog>("ShowPauseDialog");
    Bind<&G::ResumeGame>("ResumeGame");
    Bind<&G::ShowTimeOverScreen>("ShowTimeOverScreen");
    Bind<&G::ShowFuelEndedScreen>("ShowFuelEndedScreen");
    Bind<&G::ShowLevelFailDialog>("ShowLevelFailDialog");
    Bind<&G::ShowCompleteDialog>("ShowCompleteDialog");
    Bind<&G::NextLevel>("NextLevel");
    Bind<&G::RestartLevel>("RestartLevel");
    Bind<&G::GotoMainMenu>("GotoMainMenu");
    Bind<&G::ShowLoadingScreen>("ShowLoadingScreen");
    Bind<&G::ShowRateUsDialog>("ShowRateUsDialog");
    Bind<&G::RemindMeLaterClicked>("RemindMeLaterClicked");
    Bind<&G::RateNeverClicked>("RateNeverClicked");
    Bind<&G::RateUsClicked>("RateUsClicked");
    Bind<&G::ChangeCamera>("ChangeCamera");
    Bind<&G::ResetVehicleControls>("ResetVehicleControls");
    Bind<&G::WatchVideoForFuel>("WatchVideoForFuel");
    Bind<&G::WatchVideoForTime>("WatchVideoForTime");
    Bind<&G::WatchVideoForDoubleReward>("WatchVideoForDoubleReward");
    Bind<&G::RewardedVideoComplete>("RewardedVideoComplete");
    Bind<&G::FuelVideoReward>("FuelVideoReward");
    Bind<&G::TimeVideoReward>("TimeVideoReward");
    Bind<&G::DoubleVideoReward>("DoubleVideoReward");
    Bind<&G::SteerLeft>("SteerLeft");
    Bind<&G::SteerRight>("SteerRight");
    Bind<&G::Gas>("Gas");
    Bind<&G::Brake>("Brake");
}

}  // namespace game
