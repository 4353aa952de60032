#include "game/hud/HudController.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/WebPage.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/SavedProgress.h"
#include "game/core/SoundDelegate.h"
#include "game/hud/CountdownFormat.h"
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
// A fill this close to empty is empty: five steps of 0.2 in floats do not quite reach 0.
constexpr float kEmptyFill = 1e-4f;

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
    v("timer", timer);
    v("fuelBar", fuelBar);
    v("damageBar", damageBar);
    v("dangerBarOff", dangerBarOff);
    v("dangerBarOn", dangerBarOn);
    v("dangerImageScreen", dangerImageScreen);
    v("coinBar", coinBar);
    v("coinsCollectedBar", coinsCollectedBar);
    v("ringsCollectedBar", ringsCollectedBar);
    v("stuntsCollectedBar", stuntsCollectedBar);
    v("tasksCollectedBar", tasksCollectedBar);
    v("totalCoins", totalCoins);
    v("totalRings", totalRings);
    v("totalStunts", totalStunts);
    v("objectiveDialog", objectiveDialog);
    v("pauseDialog", pauseDialog);
    v("rateUsDialog", rateUsDialog);
    v("levelFailDialog", levelFailDialog);
    v("levelCompleteDialog", levelCompleteDialog);
    v("loadingScreenDialog", loadingScreenDialog);
    v("timeOverScreen", timeOverScreen);
    v("fuelEndedScreen", fuelEndedScreen);
    v("gameControls", gameControls);
    v("mapCanvas", mapCanvas);
    v("miniMap", miniMap);
    v("cutSceneObject", cutSceneObject);
    v("levelController", levelController);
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
    SetShown(gameControls, "gameControls", false);
    ShowCoinBar();
    CountRateUsStart();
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

// Every fifth gameplay start, counted across runs, asks for a rating until the player says never.
void HudController::CountRateUsStart() {
    engine::PrefsStore& prefs = engine::Prefs();
    if (prefs.GetInt(SavedProgress::kRateNever, 0) != 0) return;
    prefs.SetInt(SavedProgress::kRateCount, prefs.GetInt(SavedProgress::kRateCount, 0) + 1);
    if (prefs.GetInt(SavedProgress::kRateCount) % kRatePromptEvery == 0) ShowRateUsDialog();
}

void HudController::Update() {
    if (timerStart) RunCountdown();
    HoldTouchedPedals();
    if (pedalsLive_) DrivePedals();
}

// A finger resting on a pedal keeps it down, as a tap does for a moment.
void HudController::HoldTouchedPedals() {
    static constexpr const char* kPedalButtons[kPedalCount] = {"SteerLeft", "SteerRight", "Gas", "Brake"};
    engine::GameObject* controls = gameControls.Get();
    if (!controls || !controls->ActiveInHierarchy()) return;
    for (int pedal = 0; pedal < kPedalCount; ++pedal) {
        engine::GameObject* object = controls->FindChild(kPedalButtons[pedal]);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsHeld()) {
            pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
            pedalsLive_ = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Countdown

void HudController::ShowTimerBar(float numSec) {
    secondsLeft = numSec;
    SetShown(timer, "timer", true);
}

void HudController::InitTimer() {
    timerStart = secondsLeft > 0;
    if (!timerStart) {
        // No time at all: the level controller decides what that means (a chase may be won).
        if (LevelDelegates* level = LevelDelegates::Instance())
            level->TimerOver.Raise("time_over");
        else
            engine::DebugLog::Error("HudController: no LevelDelegates hub in the scene; \"time_over\" is not reported");
    }
    engine::DebugLog::Info(timerStart ? "True" : "False");
}

// Scaled time: pause and the fail dialog slow the countdown down with the world.
void HudController::RunCountdown() {
    secondsLeft -= engine::Time::DeltaTime();
    secondsTotal = secondsLeft;
    float shown = secondsLeft;
    if (secondsLeft <= 0) {
        secondsTotal = 0;
        timerStart = false;
        shown = 0;
        if (GameDelegates* game = GameHub("the time-over screen is not raised")) game->ShowTimeOverScreen.Raise();
    }
    ManageTimerBar(CountdownFormat::MinutesSeconds(shown));
}

void HudController::ManageTimerBar(std::string_view timerStr) {
    engine::GameObject* panel = timer.Get();
    engine::GameObject* first = panel ? panel->GetChild(0) : nullptr;
    engine::Text* label = first ? first->GetComponent<engine::Text>() : nullptr;
    if (label) {
        label->SetText(timerStr);
        return;
    }
    // Called every frame: one line for the whole countdown, not one a frame.
    if (!timerLabelReported_)
        engine::DebugLog::Error("HudController: no Text on the first child of timer on {}; the countdown runs unseen",
                                GetGameObject()->Path());
    timerLabelReported_ = true;
}

void HudController::StopAllTimer() {
    timerStart = false;
    fuelStart = false;
}

// ---------------------------------------------------------------------------------------------
// Fuel, damage, danger

void HudController::ShowFuelBar(float numSec) {
    secondsLeft = secondsTotal = numSec;
    SetShown(fuelBar, "fuelBar", true);
}

void HudController::InitFuelBar() {
    if (engine::Image* fill = FillOf(fuelBar, "fuelBar")) fill->SetFillAmount(1);
    fuelStart = true;
}

// Deliberately blind to fuelStart: every step on an empty gauge reports "fuel" again, and the
// failure screen is what shows only once.
void HudController::ManageFuelBar() {
    engine::Image* fill = FillOf(fuelBar, "fuelBar");
    if (!fill) return;
    secondsTotal -= engine::Time::DeltaTime();
    fill->SetFillAmount(secondsLeft > 0 ? secondsTotal / secondsLeft : 0);
    if (fill->FillAmount() > 0) return;
    fill->SetFillAmount(0);
    fuelStart = false;
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise("fuel");
    else
        engine::DebugLog::Error("HudController: no LevelDelegates hub in the scene; \"fuel\" is not reported");
}

void HudController::ShowDamageBar() { SetShown(damageBar, "damageBar", true); }

// The bar only shows the hits; the vehicle manager counts them against the vehicle's strength.
void HudController::InitDamageBar() {
    engine::Image* fill = FillOf(damageBar, "damageBar");
    if (!fill) return;
    const float left = fill->FillAmount() - kDamagePerHit;
    fill->SetFillAmount(left < kEmptyFill ? 0 : left);
}

void HudController::ShowDangerBar() {
    SetShown(dangerBarOff, "dangerBarOff", true);
    SetShown(dangerBarOn, "dangerBarOn", false);
}

void HudController::InitDangerBar(bool flag) {
    SetShown(dangerBarOff, "dangerBarOff", !flag);
    SetShown(dangerBarOn, "dangerBarOn", flag);
    SetShown(dangerImageScreen, "dangerImageScreen", flag);
}

// ---------------------------------------------------------------------------------------------
// Coins and collected counters

void HudController::ShowCoinBar() {
    SetShown(coinBar, "coinBar", true);
    if (engine::Text* label = LabelOf(coinBar, "coinBar"))
        label->SetText(std::to_string(engine::Prefs().GetInt(SavedProgress::kMyCoins, kDefaultCoins)));
}

// The coins are saved even when the label is missing: they are the player's.
void HudController::UpdateCoinBar(int val) {
    engine::PrefsStore& prefs = engine::Prefs();
    prefs.SetInt(SavedProgress::kMyCoins, prefs.GetInt(SavedProgress::kMyCoins, kDefaultCoins) + val);
    if (engine::Text* label = LabelOf(coinBar, "coinBar"))
        label->SetText(std::to_string(prefs.GetInt(SavedProgress::kMyCoins, kDefaultCoins)));
}

void HudController::ShowCoinsCollectedBar() {
    WriteCollectedBar(coinsCollectedBar, "coinsCollectedBar", totalCoins, coinsCollected);
}

void HudController::ShowRingsCollectedBar() {
    WriteCollectedBar(ringsCollectedBar, "ringsCollectedBar", totalRings, ringsCollected);
}

void HudController::ShowStuntsCollectedBar() {
    WriteCollectedBar(stuntsCollectedBar, "stuntsCollectedBar", totalStunts, stuntsCollected);
}

void HudController::ShowTaskBar() { SetShown(tasksCollectedBar, "tasksCollectedBar", true); }

void HudController::WriteCollectedBar(const engine::Ref<engine::GameObject>& bar, const char* field, int total,
                                       int count) {
    SetShown(bar, field, true);
    if (engine::Text* totalLabel = LabelOf(bar, field, 0)) totalLabel->SetText("/" + std::to_string(total));
    if (engine::Text* countLabel = LabelOf(bar, field, 1)) countLabel->SetText(std::to_string(count));
}

void HudController::SetTimeScale(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep * timeScale);
}

// ---------------------------------------------------------------------------------------------
// Objective dialog

void HudController::ShowObjectiveDialog(std::string_view levelText) {
    engine::GameObject* dialog = Need(objectiveDialog, "objectiveDialog");
    if (!dialog) return;
    engine::GameObject* body = dialog->GetChild(1);
    engine::GameObject* line = body ? body->GetChild(0) : nullptr;
    if (engine::Text* text = line ? line->GetComponent<engine::Text>() : nullptr)
        text->SetText(levelText);
    else
        engine::DebugLog::Error("HudController: objectiveDialog {} has no Text at its second child's first child",
                                dialog->Path());
    dialog->SetActive(true);
    SoundDelegate* sound = SoundHub("the engines are not silenced");
    if (sound && sound->StopEngineSounds.HandlerCount() > 0) sound->StopEngineSounds.Raise();
}

void HudController::HideObjectiveDialog() {
    SoundDelegate* sound = SoundHub("the engines are not restarted");
    if (sound && sound->StartEngineSounds.HandlerCount() > 0) sound->StartEngineSounds.Raise();
    SetShown(objectiveDialog, "objectiveDialog", false);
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
        SetShown(gameControls, "gameControls", true);
        FollowPlayerOnMap();
        if (LevelController* level = levelController.Get())
            level->TimeStart();
        else
            engine::DebugLog::Error("HudController: no levelController set on {}; the countdown does not start",
                                    GetGameObject()->Path());
    } else if (mode == SavedProgress::kChallengeMode) {
        // Challenge levels run without countdown and minimap.
        SetShown(gameControls, "gameControls", true);
        SetShown(timer, "timer", false);
        SetShown(mapCanvas, "mapCanvas", false);
    }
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
    SetTimeScale(kDialogTimeScale);
    SetShown(pauseDialog, "pauseDialog", true);
    if (SoundDelegate* sound = SoundHub("the engines are not silenced")) sound->StopEngineSounds.Raise();
    platform::CustomAnalytics::LogDesignEvent("Pause_Button_Clicked");
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Right);
    platform::AdsUtility::HideBanner();
    platform::AdsUtility::ShowAd(3);
}

// The engines stay silent until something restarts them; only the objective dialog does.
void HudController::ResumeGame() {
    SetTimeScale(1);
    SetShown(pauseDialog, "pauseDialog", false);
    SetShown(rateUsDialog, "rateUsDialog", false);
    platform::AdsUtility::HideBigBanner();
    platform::AdsUtility::ShowBanner();
}

// ---------------------------------------------------------------------------------------------
// Failure screens and the fail dialog

void HudController::ShowTimeOverScreen() { ShowFailureScreen(timeOverScreen, "timeOverScreen", "time"); }

void HudController::ShowFuelEndedScreen() { ShowFailureScreen(fuelEndedScreen, "fuelEndedScreen", "fuel"); }

// The level controller reports an empty tank more than once; only the first report counts.
void HudController::ShowFailureScreen(const engine::Ref<engine::GameObject>& screen, const char* field,
                                       const char* failType) {
    if (failScreenShown) return;
    failScreenShown = true;
    levelFailType = failType;
    SetShown(screen, field, true);
    StartRoutine(HideScreenThenFail(screen));
}

// The world and the controls keep running at full speed while the screen is up.
engine::Routine HudController::HideScreenThenFail(engine::Ref<engine::GameObject> screen) {
    co_await engine::WaitForSeconds(kFailScreenSeconds);
    if (engine::GameObject* shown = screen.Get()) shown->SetActive(false);
    ShowLevelFailDialog();
}

// The countdown is not stopped here: it creeps on at the dialog's time scale.
void HudController::ShowLevelFailDialog() {
    if (SoundDelegate* sound = SoundHub("the level-fail cues are not played")) {
        StopLevelMusic(*sound);
        sound->LevelFailSound.Raise(true);
        sound->StopEngineSounds.Raise();
    }
    SetShown(levelFailDialog, "levelFailDialog", true);
    ShowContinueOffers();
    SetShown(gameControls, "gameControls", false);
    SetTimeScale(kDialogTimeScale);
    const int mode = SavedProgress::Mode();
    if (KnownMode(mode))
        platform::CustomAnalytics::LogDesignEvent(LevelEventName("User_Failed_", "User_Failed_LevelNo_", mode));
    ShowLevelEndAds();
}

// Extra time continues a countdown failure, extra fuel a fuel failure; a fall, water or a busted
// vehicle cannot be watched away.
void HudController::ShowContinueOffers() {
    engine::GameObject* dialog = levelFailDialog.Get();
    if (!dialog) return;  // already named by the caller
    engine::GameObject* timeOffer = dialog->GetChild(kTimeOfferChild);
    engine::GameObject* fuelOffer = dialog->GetChild(kFuelOfferChild);
    if (!timeOffer || !fuelOffer) {
        engine::DebugLog::Error("HudController: levelFailDialog {} lacks its offers (children {} and {})",
                                dialog->Path(), kTimeOfferChild + 1, kFuelOfferChild + 1);
        return;
    }
    // A busted level also ends by its countdown, but a wrecked vehicle cannot be watched away.
    const LevelController* level = levelController.Get();
    const bool busted = level && level->busted;
    timeOffer->SetActive(!busted && levelFailType == "time");
    fuelOffer->SetActive(!busted && levelFailType == "fuel");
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
    SoundDelegate* sound = SoundHub("the level-complete cues are not played");
    if (sound) StopLevelMusic(*sound);
    if (GameDelegates* game = GameHub("the countdown is not stopped")) game->StopTimer.Raise();
    if (sound) {
        sound->LevelSuccessSound.Raise(true);
        sound->StopEngineSounds.Raise();
    }
    const int mode = SavedProgress::Mode();
    if (KnownMode(mode)) {
        platform::CustomAnalytics::LogDesignEvent(LevelEventName("User_Completed_", "User_Completed_LevelNo_", mode));
        UnlockNextLevel(mode, SavedProgress::CurrentLevel(mode));
    }
    SetShown(levelCompleteDialog, "levelCompleteDialog", true);
    SetShown(gameControls, "gameControls", false);
    ShowLevelEndAds();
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

void HudController::ShowRateUsDialog() { SetShown(rateUsDialog, "rateUsDialog", true); }

void HudController::RemindMeLaterClicked() { SetShown(rateUsDialog, "rateUsDialog", false); }

void HudController::RateNeverClicked() {
    engine::Prefs().SetInt(SavedProgress::kRateNever, 1);
    SetShown(rateUsDialog, "rateUsDialog", false);
}

// Rating does not set "RateNever": the prompt comes back five starts later.
void HudController::RateUsClicked() {
    SetShown(rateUsDialog, "rateUsDialog", false);
    engine::WebPage::Open(platform::LocalAdService::Instance().RateUsAddress());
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
    SetShown(gameControls, "gameControls", false);
    co_await engine::WaitForSeconds(kControlLockSeconds);
    SetShown(gameControls, "gameControls", true);
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video offers

// Each offer waits from the request on, whether or not a video was ready: the ad service loads
// one and the offer is granted by whichever video completes next.
void HudController::WatchVideoForFuel() {
    platform::AdsUtility::ShowRewardedVideo();
    isFuelVideo = true;
}

void HudController::WatchVideoForTime() {
    platform::AdsUtility::ShowRewardedVideo();
    isTimeVideo = true;
}

void HudController::WatchVideoForDoubleReward() {
    platform::AdsUtility::ShowRewardedVideo();
    isDoubleRewardVideo = true;
}

// One offer per completed video, the first waiting in the order fuel, time, double reward.
void HudController::RewardedVideoComplete() {
    if (isFuelVideo)
        FuelVideoReward();
    else if (isTimeVideo)
        TimeVideoReward();
    else if (isDoubleRewardVideo)
        DoubleVideoReward();
}

void HudController::FuelVideoReward() {
    if (!isFuelVideo) return;
    isFuelVideo = false;
    SetShown(levelFailDialog, "levelFailDialog", false);
    SetShown(gameControls, "gameControls", true);
    // The countdown shares these counters: one still running goes on from 15 s too.
    ShowFuelBar(kRewardSeconds);
    InitFuelBar();
    ResumeAfterContinue();
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_Extra_Fuel");
}

void HudController::TimeVideoReward() {
    if (!isTimeVideo) return;
    isTimeVideo = false;
    SetShown(levelFailDialog, "levelFailDialog", false);
    SetShown(gameControls, "gameControls", true);
    ShowTimerBar(kRewardSeconds);
    InitTimer();
    ResumeAfterContinue();
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_Extra_Time");
}

// The complete dialog stays open; the coin label follows the saved total.
void HudController::DoubleVideoReward() {
    if (!isDoubleRewardVideo) return;
    isDoubleRewardVideo = false;
    if (GameDelegates* game = GameHub("the double reward is not granted")) game->UpdateCoinBar.Raise(kLevelRewardCoins);
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_For_2x");
}

// The level goes on: a later failure may show its screen and its offer again, a fall after the
// continue offers nothing, and the level controller takes deliveries again so the level can be won.
void HudController::ResumeAfterContinue() {
    failScreenShown = false;
    levelFailType.clear();
    SetTimeScale(1);
    if (LevelController* level = levelController.Get())
        level->ContinueLevel();
    else
        engine::DebugLog::Error("HudController: no levelController set on {}; the level cannot be won after "
                                "the continue",
                                GetGameObject()->Path());
}

// ---------------------------------------------------------------------------------------------
// Pedals

void HudController::SteerLeft() { PressPedal(kSteerLeft); }
void HudController::SteerRight() { PressPedal(kSteerRight); }
void HudController::Gas() { PressPedal(kGas); }
void HudController::Brake() { PressPedal(kBrake); }

void HudController::PressPedal(Pedal pedal) {
    pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
    pedalsLive_ = true;
    DrivePedals();  // a tap acts on this frame already
}

// Runs while a pedal is held; the last run, with every pedal released, leaves the inputs at zero.
void HudController::DrivePedals() {
    platform::CarController* vehicle = pedalVehicle_.Get();
    if (!vehicle) {
        vehicle = platform::VehicleKit::FindPlayerVehicle(GetScene());
        pedalVehicle_.Reset(vehicle);
    }
    if (!vehicle) {
        engine::DebugLog::Error("HudController: no player vehicle in the scene; the pedals drive nothing");
        pedalsLive_ = false;
        return;
    }
    const double now = engine::Time::RealNow();
    auto held = [&](Pedal pedal) { return pedalUntil_[pedal] > now; };
    const float steer = (held(kSteerRight) ? 1.0f : 0.0f) - (held(kSteerLeft) ? 1.0f : 0.0f);
    vehicle->SetInput(steer, held(kGas) ? 1.0f : 0.0f, held(kBrake) ? 1.0f : 0.0f);
    pedalsLive_ = held(kSteerLeft) || held(kSteerRight) || held(kGas) || held(kBrake);
}

// ---------------------------------------------------------------------------------------------
// Scene references

engine::GameObject* HudController::Need(const engine::Ref<engine::GameObject>& ref, const char* field) const {
    engine::GameObject* object = ref.Get();
    if (!object) engine::DebugLog::Error("HudController: no {} set on {}", field, GetGameObject()->Path());
    return object;
}

void HudController::SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const {
    if (engine::GameObject* object = Need(ref, field)) object->SetActive(shown);
}

engine::Image* HudController::FillOf(const engine::Ref<engine::GameObject>& bar, const char* field) const {
    engine::GameObject* object = Need(bar, field);
    if (!object) return nullptr;
    engine::GameObject* first = object->GetChild(0);
    engine::Image* fill = first ? first->GetComponent<engine::Image>() : nullptr;
    if (!fill) engine::DebugLog::Error("HudController: {} {} has no fill Image on its first child", field, object->Path());
    return fill;
}

engine::Text* HudController::LabelOf(const engine::Ref<engine::GameObject>& bar, const char* field, size_t child) const {
    engine::GameObject* object = Need(bar, field);
    if (!object) return nullptr;
    engine::GameObject* holder = object->GetChild(child);
    engine::Text* label = holder ? holder->GetComponent<engine::Text>() : nullptr;
    if (!label) engine::DebugLog::Error("HudController: {} {} has no Text on child {}", field, object->Path(), child + 1);
    return label;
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
