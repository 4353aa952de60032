/*
 * Runs the HUD of a level: it answers the hub's events by showing bars, dialogs and screens,
 * counts the time down, and turns pedal buttons into vehicle input. Start subscribes the handlers,
 * and Update drives the countdown and the pedals. A countdown at zero raises an event that comes
 * back here as a failure screen, which gives way to the fail dialog; a rewarded video can undo
 * that through ResumeAfterContinue. Countdown and fuel bar share numOfSecs and numSecDeal, and
 * their show method must run before their init method. A missing scene object is logged and its
 * step skipped.
 */
#include "game/hud/GPUIController.h"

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
#include "game/hud/TimerUtility.h"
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

// The consequence ends the log line, so each caller says what is lost without the hub. The result
// may be null and has to be tested before an event is raised on it.
GameDelegates* GameHub(const char* consequence) {
    GameDelegates* hub = GameDelegates::Instance();
    if (!hub) engine::DebugLog::Error("GPUIController: no GameDelegates hub in the scene; {}", consequence);
    return hub;
}

SoundDelegate* SoundHub(const char* consequence) {
    SoundDelegate* hub = SoundDelegate::Instance();
    if (!hub) engine::DebugLog::Error("GPUIController: no SoundDelegate hub in the scene; {}", consequence);
    return hub;
}

// The level number in the analytics names of the level's end.
std::string LevelEventName(const char* cityPrefix, const char* challengePrefix, int mode) {
    // For level 7, a city failure gives "User_Failed_7" and a challenge failure
    // "User_Failed_LevelNo_7StuntMode"; the suffix belongs to the challenge names alone.
    if (mode == SavedProgress::kCityMode)
        return cityPrefix + std::to_string(SavedProgress::CurrentLevel(mode));
    return challengePrefix + std::to_string(SavedProgress::CurrentLevel(mode)) + "StuntMode";
}

// LevelEventName and UnlockNextLevel treat whatever is not the city mode as a challenge, so their
// callers ask here first. Without the test, a stray mode value would log and unlock challenge
// levels.
bool KnownMode(int mode) { return mode == SavedProgress::kCityMode || mode == SavedProgress::kChallengeMode; }

}  // namespace

// Hands the scene references and the three totals to the visitor, each under a fixed name. Running
// state such as timerStart, the counters and the waiting video offers is left out, so a visitor
// neither sees nor sets it.
void GPUIController::Reflect(engine::FieldVisitor& v) {
    v("timer", timer);
    v("fuelBar", fuelBar);
    v("damageBar", damageBar);
    v("dangerBar_Deactive", dangerBar_Deactive);
    v("dangerBar_Active", dangerBar_Active);
    v("dangerImageScreen", dangerImageScreen);
    v("coinBar", coinBar);
    v("CoinBar_collected", CoinBar_collected);
    v("RingsBar_collected", RingsBar_collected);
    v("StuntBar_collected", StuntBar_collected);
    v("TaskBar_collected", TaskBar_collected);
    v("totalCoins", totalCoins);
    v("totalRings", totalRings);
    v("totalstunts", totalstunts);
    v("objectiveDialog", objectiveDialog);
    v("pauseDialog", pauseDialog);
    v("rateUsDialog", rateUsDialog);
    v("levelFailDialog", levelFailDialog);
    v("levelCompleteDialog", levelCompleteDialog);
    v("loadingScreenDialog", loadingScreenDialog);
    v("timeOverScreen", timeOverScreen);
    v("fuelEndedScreen", fuelEndedScreen);
    v("gameControls", gameControls);
    v("map_canvas", map_canvas);
    v("miniMap", miniMap);
    v("CutSceneObj", CutSceneObj);
    v("LevelControllerHandler", LevelControllerHandler);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GPUIController::OnEnable() {
    platform::LocalAdService& ads = platform::LocalAdService::Instance();
    ads.HideNativeAd(platform::LocalAdService::kNativePlacement);
    // Held only while the HUD is enabled. A video that completes in between grants nothing, and
    // the offer's flag stays set for a later one.
    ads.RewardedVideoCompleted.Subscribe<&GPUIController::RewardedVideoComplete>(this);
}

// Puts the small banner back whichever dialog was open. GotoMainMenu relies on this, as it does
// not swap the banners itself.
void GPUIController::OnDisable() {
    platform::AdsUtility::hideBigBanner();
    platform::AdsUtility::showBanner();
    // The ad service outlives scenes: a HUD left subscribed would be rewarded after its scene.
    platform::LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this);
}

void GPUIController::Start() {
    SubscribeHandlers();
    // The controls normally stay hidden until HideObjectiveDialog starts the driving, so the
    // pedals do nothing behind the objective text.
    SetShown(gameControls, "gameControls", false);
    ShowCoinBar();
    CountRateUsStart();
}

// Without the hub none of these handlers is attached, but the methods can still be called
// directly, as buttons do. Some events are raised by this class too and come back through the hub:
// ShowTimeOverScreen, StopTimerAnim, ShowLoadingScreen and ManageCoinBar. Removing one of those
// lines breaks a path that starts and ends in this class.
void GPUIController::SubscribeHandlers() {
    GameDelegates* game = GameHub("the HUD hears no events");
    if (!game) return;
    game->ResetBikeControls.Subscribe<&GPUIController::ResetBikeControls>(this);
    game->ShowLoadingScreen.Subscribe<&GPUIController::showHideLoadingScreen>(this);
    game->ShowFuelBar.Subscribe<&GPUIController::showFuelBar>(this);
    game->InitFuelBar.Subscribe<&GPUIController::initFuelBar>(this);
    game->ShowDangerBar.Subscribe<&GPUIController::showDangerBar>(this);
    game->InitDangerBar.Subscribe<&GPUIController::initDangerBar>(this);
    game->ShowTimer.Subscribe<&GPUIController::showTimerBar>(this);
    game->InitTimer.Subscribe<&GPUIController::initTimer>(this);
    game->ShowDamageBar.Subscribe<&GPUIController::showDamageBar>(this);
    game->InitDamageBar.Subscribe<&GPUIController::initDamageBar>(this);
    game->ShowCoinBar.Subscribe<&GPUIController::ShowCoinBar>(this);
    game->ManageCoinBar.Subscribe<&GPUIController::ManageCoinBar>(this);
    game->ShowLevelSuccessDialog.Subscribe<&GPUIController::ShowCompleteDialog>(this);
    game->ShowLevelFailDialog.Subscribe<&GPUIController::ShowLevelFailDialog>(this);
    game->ShowRateUsDialog.Subscribe<&GPUIController::ShowRateUsDialog>(this);
    game->ShowObjectiveDialog.Subscribe<&GPUIController::ShowObjectiveDialog>(this);
    game->ShowTimeOverScreen.Subscribe<&GPUIController::ShowTimeOverScreen>(this);
    game->ShowFuelEndedScreen.Subscribe<&GPUIController::ShowFuelEndedScreen>(this);
    game->ShowCoinCollectedBar.Subscribe<&GPUIController::showCoinsCollectedBar>(this);
    game->ShowRingsCollectedBar.Subscribe<&GPUIController::showRingCollectedBar>(this);
    game->ShowStuntCollectedBar.Subscribe<&GPUIController::showStuntCollectedBar>(this);
    game->ShowTaskCollectedBar.Subscribe<&GPUIController::showTaskBar>(this);
    game->StopTimerAnim.Subscribe<&GPUIController::StopAllTimer>(this);
}

// Every fifth gameplay start, counted across runs, asks for a rating until the player says never.
void GPUIController::CountRateUsStart() {
    engine::PrefsStore& prefs = engine::Prefs();
    // A player who chose never is not counted any more either, so the stored count stands still.
    if (prefs.GetInt(SavedProgress::kRateNever, 0) != 0) return;
    prefs.SetInt(SavedProgress::kRateCount, prefs.GetInt(SavedProgress::kRateCount, 0) + 1);
    // Tested after the new count is stored: with a prompt every 5 starts, counts 1 to 4 show
    // nothing, while 5 and 10 show the dialog.
    if (prefs.GetInt(SavedProgress::kRateCount) % kRatePromptEvery == 0) ShowRateUsDialog();
}

// The order matters for the pedals: HoldTouchedPedals renews the deadlines before DrivePedals
// reads them, so a finger put down acts in the same frame. While no pedal is live, the vehicle's
// input is left alone. Fuel is not burnt here; that is ManageFuelBar's work.
void GPUIController::Update() {
    if (timerStart) RunCountdown();
    HoldTouchedPedals();
    if (pedalsLive_) DrivePedals();
}

// A finger resting on a pedal keeps it down, as a tap does for a moment.
void GPUIController::HoldTouchedPedals() {
    // The names must stand in the order of the Pedal values, since the index that picks a name
    // here also picks the slot in pedalUntil_. Swapping two of them would swap the pedals under
    // the player's fingers.
    static constexpr const char* kPedalButtons[kPedalCount] = {"SteerLeft", "SteerRight", "Gas", "Brake"};
    engine::GameObject* controls = gameControls.Get();
    // Hidden controls renew nothing, so a pedal held when they vanish runs out with its last pulse
    // and is released by DrivePedals.
    if (!controls || !controls->ActiveInHierarchy()) return;
    for (int pedal = 0; pedal < kPedalCount; ++pedal) {
        engine::GameObject* object = controls->FindChild(kPedalButtons[pedal]);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsHeld()) {
            // The deadline moves on with each frame of touch, so after the finger lifts the pedal
            // stays down for the rest of one pulse and no longer.
            pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
            pedalsLive_ = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Countdown

void GPUIController::showTimerBar(float numSec) {
    // Only loads the seconds and shows the panel. initTimer has to follow, because it decides from
    // numOfSecs whether there is a countdown to run.
    numOfSecs = numSec;
    SetShown(timer, "timer", true);
}

void GPUIController::initTimer() {
    // Nothing is reloaded here, so a call after StopAllTimer goes on with the seconds that were
    // left.
    timerStart = numOfSecs > 0;
    if (!timerStart) {
        // No time at all: the level controller decides what that means (a chase may be won).
        if (LevelDelegates* level = LevelDelegates::Instance())
            level->TimerOver.Raise("time_over");
        else
            engine::DebugLog::Error("GPUIController: no LevelDelegates hub in the scene; \"time_over\" is not reported");
    }
    engine::DebugLog::Info(timerStart ? "True" : "False");
}

// Scaled time: pause and the fail dialog slow the countdown down with the world.
void GPUIController::RunCountdown() {
    numOfSecs -= engine::Time::DeltaTime();
    numSecDeal = numOfSecs;
    float shown = numOfSecs;
    // With 0.010 s left and a frame of 0.016 s, numOfSecs becomes -0.006; the label gets 0 instead
    // of the negative rest. timerStart is cleared before the event goes out, so one countdown
    // raises it once, and a handler that starts a new countdown is not overruled afterwards.
    if (numOfSecs <= 0) {
        numSecDeal = 0;
        timerStart = false;
        shown = 0;
        if (GameDelegates* game = GameHub("the time-over screen is not raised")) game->ShowTimeOverScreen.Raise();
    }
    ManageTimerBar(TimerUtility::SecToMin(shown));
}

// Reads the reference directly instead of through LabelOf, which would log a missing label on each
// call. The flag below is not cleared again, so one HUD reports this once even over several
// countdowns.
void GPUIController::ManageTimerBar(std::string_view timerStr) {
    engine::GameObject* panel = timer.Get();
    engine::GameObject* first = panel ? panel->GetChild(0) : nullptr;
    engine::Text* label = first ? first->GetComponent<engine::Text>() : nullptr;
    if (label) {
        label->SetText(timerStr);
        return;
    }
    // Called every frame: one line for the whole countdown, not one a frame.
    if (!timerLabelReported_)
        engine::DebugLog::Error("GPUIController: no Text on the first child of timer on {}; the countdown runs unseen",
                                GetGameObject()->Path());
    timerLabelReported_ = true;
}

// Halts the countdown but keeps its seconds and leaves the bars on screen. Fuel burning does not
// stop with it, as ManageFuelBar does not look at fuelStart.
void GPUIController::StopAllTimer() {
    timerStart = false;
    fuelStart = false;
}

// ---------------------------------------------------------------------------------------------
// Fuel, damage, danger

void GPUIController::showFuelBar(float numSec) {
    // For the fuel bar, numOfSecs is the size of the tank and numSecDeal what is left in it. The
    // countdown uses numOfSecs as its time left and copies that into numSecDeal, so loading one of
    // the two overwrites the other.
    numOfSecs = numSecDeal = numSec;
    SetShown(fuelBar, "fuelBar", true);
}

// Paints the bar full without touching the amount: showFuelBar must have set the tank before,
// because the next ManageFuelBar redraws the fill from numSecDeal.
void GPUIController::initFuelBar() {
    if (engine::Image* fill = FillOf(fuelBar, "fuelBar")) fill->SetFillAmount(1);
    fuelStart = true;
}

// Deliberately blind to fuelStart: every step on an empty gauge reports "fuel" again, and the
// failure screen is what shows only once.
void GPUIController::ManageFuelBar() {
    engine::Image* fill = FillOf(fuelBar, "fuelBar");
    if (!fill) return;
    // One call burns one frame's time, so the caller has to call once per frame for the tank to
    // last its seconds. A bar without a fill image returns above and burns nothing.
    numSecDeal -= engine::Time::DeltaTime();
    // A 60 s tank with 45 s left draws 0.75. A tank of zero or less draws empty instead of
    // dividing, so it reports "fuel" on the first step.
    fill->SetFillAmount(numOfSecs > 0 ? numSecDeal / numOfSecs : 0);
    if (fill->FillAmount() > 0) return;
    // numSecDeal is not reset and stays at or below zero, which is why the next call comes through
    // here again until showFuelBar loads a new tank.
    fill->SetFillAmount(0);
    fuelStart = false;
    // The same event carries the end of the countdown and of the fuel; the string tells the
    // listener which one it was.
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise("fuel");
    else
        engine::DebugLog::Error("GPUIController: no LevelDelegates hub in the scene; \"fuel\" is not reported");
}

void GPUIController::showDamageBar() { SetShown(damageBar, "damageBar", true); }

// The bar only shows the hits; the vehicle manager counts them against the vehicle's strength.
void GPUIController::initDamageBar() {
    engine::Image* fill = FillOf(damageBar, "damageBar");
    if (!fill) return;
    // The drawn fill is itself the record of the hits, since each call subtracts from what the bar
    // shows. showDamageBar does not refill it, so hiding and showing the bar keeps the damage.
    const float left = fill->FillAmount() - kDamagePerHit;
    // In steps of 0.2, the fifth hit may leave a tiny rest such as 0.00000006, which is below
    // kEmptyFill and drawn as 0. A further hit gives -0.2 and ends at 0 as well.
    fill->SetFillAmount(left < kEmptyFill ? 0 : left);
}

void GPUIController::showDangerBar() {
    SetShown(dangerBar_Deactive, "dangerBar_Deactive", true);
    SetShown(dangerBar_Active, "dangerBar_Active", false);
}

// The two bars are opposites, and dangerImageScreen goes with the active one. showDangerBar sets
// the same resting state for the bars but leaves that image as it is.
void GPUIController::initDangerBar(bool flag) {
    SetShown(dangerBar_Deactive, "dangerBar_Deactive", !flag);
    SetShown(dangerBar_Active, "dangerBar_Active", flag);
    SetShown(dangerImageScreen, "dangerImageScreen", flag);
}

// ---------------------------------------------------------------------------------------------
// Coins and collected counters

void GPUIController::ShowCoinBar() {
    SetShown(coinBar, "coinBar", true);
    // The reads of the saved coins here and in ManageCoinBar use the same default. If they
    // differed, a player with nothing saved would see one amount here and have the first reward
    // added to another.
    if (engine::Text* label = LabelOf(coinBar, "coinBar"))
        label->SetText(std::to_string(engine::Prefs().GetInt(SavedProgress::kMyCoins, kDefaultCoins)));
}

// The coins are saved even when the label is missing: they are the player's.
void GPUIController::ManageCoinBar(int val) {
    engine::PrefsStore& prefs = engine::Prefs();
    prefs.SetInt(SavedProgress::kMyCoins, prefs.GetInt(SavedProgress::kMyCoins, kDefaultCoins) + val);
    // Reads the total back from the store, so the label shows the saved amount and not a sum kept
    // beside it.
    if (engine::Text* label = LabelOf(coinBar, "coinBar"))
        label->SetText(std::to_string(prefs.GetInt(SavedProgress::kMyCoins, kDefaultCoins)));
}

// This and the two methods below only draw. The count must be raised before the event is, or the
// bar shows the old number.
void GPUIController::showCoinsCollectedBar() {
    WriteCollectedBar(CoinBar_collected, "CoinBar_collected", totalCoins, coinsCollected);
}

void GPUIController::showRingCollectedBar() {
    WriteCollectedBar(RingsBar_collected, "RingsBar_collected", totalRings, RingsCollected);
}

void GPUIController::showStuntCollectedBar() {
    WriteCollectedBar(StuntBar_collected, "StuntBar_collected", totalstunts, StuntCollected);
}

void GPUIController::showTaskBar() { SetShown(TaskBar_collected, "TaskBar_collected", true); }

// Child 0 takes the total and child 1 the count: 3 of 8 is written as "/8" and "3". The labels are
// looked up separately, so if one is missing the other is still written.
void GPUIController::WriteCollectedBar(const engine::Ref<engine::GameObject>& bar, const char* field, int total,
                                       int count) {
    SetShown(bar, field, true);
    if (engine::Text* totalLabel = LabelOf(bar, field, 0)) totalLabel->SetText("/" + std::to_string(total));
    if (engine::Text* countLabel = LabelOf(bar, field, 1)) countLabel->SetText(std::to_string(count));
}

// The fixed step shrinks with the time scale, so the physics runs about as many steps per real
// second as before: a scale of 0.1 gives a tenth of the normal step. Changing the scale alone
// would leave the slowed world moving in rare, visible jumps. Change both through this method.
void GPUIController::manageTimeScale(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep * timeScale);
}

// ---------------------------------------------------------------------------------------------
// Objective dialog

void GPUIController::ShowObjectiveDialog(std::string_view levelText) {
    engine::GameObject* dialog = Need(objectiveDialog, "objectiveDialog");
    if (!dialog) return;
    engine::GameObject* body = dialog->GetChild(1);
    engine::GameObject* line = body ? body->GetChild(0) : nullptr;
    if (engine::Text* text = line ? line->GetComponent<engine::Text>() : nullptr)
        text->SetText(levelText);
    else
        engine::DebugLog::Error("GPUIController: objectiveDialog {} has no Text at its second child's first child",
                                dialog->Path());
    // Opened even when its text could not be set, because closing this dialog through
    // HideObjectiveDialog is what starts the level.
    dialog->SetActive(true);
    SoundDelegate* sound = SoundHub("the engines are not silenced");
    if (sound && sound->StopBikeSounds.HandlerCount() > 0) sound->StopBikeSounds.Raise();
}

// Play begins here: the engines sound again, the dialog goes, and the level model decides whether
// a cut scene comes first or the driving starts at once. Without an active LevelModel the dialog
// is already closed, but the controls stay hidden and no countdown runs.
void GPUIController::HideObjectiveDialog() {
    SoundDelegate* sound = SoundHub("the engines are not restarted");
    if (sound && sound->StartBikeSounds.HandlerCount() > 0) sound->StartBikeSounds.Raise();
    SetShown(objectiveDialog, "objectiveDialog", false);
    LevelModel* level = GetScene()->FindFirstActive<LevelModel>();
    if (!level) {
        engine::DebugLog::Error("GPUIController: no active LevelModel in the scene; the level does not start");
        return;
    }
    // The phone-call cut scene shows the controls and starts the countdown when it ends.
    if (level->hasCutScene) {
        SetShown(CutSceneObj, "CutSceneObj", true);
        return;
    }
    StartLevelDriving(SavedProgress::Mode());
}

// Shared end of the objective dialog. In the city the level controller is told to start the time,
// as it knows the seconds and this class does not. A mode that is neither of the two falls
// through, leaving the controls hidden and the bars as they were.
void GPUIController::StartLevelDriving(int mode) {
    if (mode == SavedProgress::kCityMode) {
        SetShown(gameControls, "gameControls", true);
        FollowPlayerOnMap();
        if (LevelController* level = LevelControllerHandler.Get())
            level->TimeStart();
        else
            engine::DebugLog::Error("GPUIController: no LevelControllerHandler set on {}; the countdown does not start",
                                    GetGameObject()->Path());
    } else if (mode == SavedProgress::kChallengeMode) {
        // Challenge levels run without countdown and minimap.
        SetShown(gameControls, "gameControls", true);
        SetShown(timer, "timer", false);
        SetShown(map_canvas, "map_canvas", false);
    }
}

// A missing map or vehicle is only logged: the map keeps the target it had, and StartLevelDriving
// goes on to start the countdown.
void GPUIController::FollowPlayerOnMap() {
    platform::MiniMap* map = miniMap.Get();
    platform::CarController* vehicle = platform::VehicleKit::FindPlayerVehicle(GetScene());
    if (!map) {
        engine::DebugLog::Error("GPUIController: no miniMap set on {}; the minimap follows nothing",
                                GetGameObject()->Path());
        return;
    }
    if (!vehicle) {
        engine::DebugLog::Error("GPUIController: no player vehicle in the scene; the minimap follows nothing");
        return;
    }
    map->SetTarget(vehicle->GetGameObject());
}

// ---------------------------------------------------------------------------------------------
// Pause

void GPUIController::ShowPauseDialog() {
    // The world is slowed and not frozen, so timers in game time creep on behind the dialog.
    // ResumeGame has to bring the scale back to 1.
    manageTimeScale(kDialogTimeScale);
    SetShown(pauseDialog, "pauseDialog", true);
    if (SoundDelegate* sound = SoundHub("the engines are not silenced")) sound->StopBikeSounds.Raise();
    platform::CustomAnalytics::logDesignEvent("Pause_Button_Clicked");
    // The big banner takes the place of the small one while the dialog is open; ResumeGame swaps
    // them back.
    platform::AdsUtility::showBigBanner(platform::BigBannerPosition::Right);
    platform::AdsUtility::hideBanner();
    platform::AdsUtility::showAd(3);
}

// The engines stay silent until something restarts them; only the objective dialog does.
void GPUIController::ResumeGame() {
    manageTimeScale(1);
    SetShown(pauseDialog, "pauseDialog", false);
    // The rating prompt can be open at the same time, as CountRateUsStart shows it at the start of
    // a level, so it is closed together with the pause dialog.
    SetShown(rateUsDialog, "rateUsDialog", false);
    platform::AdsUtility::hideBigBanner();
    platform::AdsUtility::showBanner();
}

// ---------------------------------------------------------------------------------------------
// Failure screens and the fail dialog

void GPUIController::ShowTimeOverScreen() { ShowFailureScreen(timeOverScreen, "timeOverScreen", "time"); }

// The last argument becomes levelFailType, which ShowContinueOffers compares with "time" and
// "fuel" to pick the offer. Those words must match there; they are not the "time_over" that is
// sent to the level controller.
void GPUIController::ShowFuelEndedScreen() { ShowFailureScreen(fuelEndedScreen, "fuelEndedScreen", "fuel"); }

// The level controller reports an empty tank more than once; only the first report counts.
void GPUIController::ShowFailureScreen(const engine::Ref<engine::GameObject>& screen, const char* field,
                                       const char* failType) {
    // The latch covers both screens: if the time runs out first, an empty tank reported a moment
    // later neither opens a second screen nor changes the fail type. ResumeAfterContinue opens the
    // latch again.
    if (oneScreenTrue) return;
    oneScreenTrue = true;
    levelFailType = failType;
    SetShown(screen, field, true);
    StartRoutine(HideScreenThenFail(screen));
}

// The world and the controls keep running at full speed while the screen is up.
engine::Routine GPUIController::HideScreenThenFail(engine::Ref<engine::GameObject> screen) {
    // The reference comes in by value because the routine outlives the call that started it; a
    // reference parameter would point at an argument that may be gone. It is resolved again after
    // the wait, in case the screen went away meanwhile.
    co_await engine::WaitForSeconds(kFailScreenSeconds);
    if (engine::GameObject* shown = screen.Get()) shown->SetActive(false);
    ShowLevelFailDialog();
}

// The countdown is not stopped here: it creeps on at the dialog's time scale.
void GPUIController::ShowLevelFailDialog() {
    if (SoundDelegate* sound = SoundHub("the level-fail cues are not played")) {
        // The music is told to stop before the fail cue is raised, so the cue does not start over
        // the level's track.
        StopLevelMusic(*sound);
        sound->LevelFailSound.Raise(true);
        sound->StopBikeSounds.Raise();
    }
    SetShown(levelFailDialog, "levelFailDialog", true);
    // Must run after ShowFailureScreen has set levelFailType. When the dialog is raised directly
    // by an event with no failure screen before it, the type is empty and no offer shows.
    ShowContinueOffers();
    SetShown(gameControls, "gameControls", false);
    // The scale stays low until a way out of the dialog, such as ResumeAfterContinue, RestartLevel
    // or GotoMainMenu, sets it back to 1.
    manageTimeScale(kDialogTimeScale);
    const int mode = SavedProgress::Mode();
    if (KnownMode(mode))
        platform::CustomAnalytics::logDesignEvent(LevelEventName("User_Failed_", "User_Failed_LevelNo_", mode));
    ShowLevelEndAds();
}

// Extra time continues a countdown failure, extra fuel a fuel failure; a fall, water or a busted
// vehicle cannot be watched away.
void GPUIController::ShowContinueOffers() {
    engine::GameObject* dialog = levelFailDialog.Get();
    if (!dialog) return;  // already named by the caller
    engine::GameObject* timeOffer = dialog->GetChild(kTimeOfferChild);
    engine::GameObject* fuelOffer = dialog->GetChild(kFuelOfferChild);
    // Both offers have to be there or neither is touched. GetChild counts from 0, while the log
    // line counts from 1, hence the added ones.
    if (!timeOffer || !fuelOffer) {
        engine::DebugLog::Error("GPUIController: levelFailDialog {} lacks its offers (children {} and {})",
                                dialog->Path(), kTimeOfferChild + 1, kFuelOfferChild + 1);
        return;
    }
    // A busted level also ends by its countdown, but a wrecked vehicle cannot be watched away.
    const LevelController* level = LevelControllerHandler.Get();
    // Without a level controller the level counts as not busted, and the fail type alone decides.
    const bool busted = level && level->busted;
    // At most one offer is shown. The other is switched off explicitly, since after a continue the
    // dialog may still hold the offer of the earlier failure.
    timeOffer->SetActive(!busted && levelFailType == "time");
    fuelOffer->SetActive(!busted && levelFailType == "fuel");
}

// Stops all three tracks, as nothing here tells which of them is playing.
void GPUIController::StopLevelMusic(SoundDelegate& sound) {
    sound.GamePlayNormalSound.Raise(false);
    sound.GamePlayCriminalChaseSound.Raise(false);
    sound.GamePlayPoliceChaseSound.Raise(false);
}

// Shared by the fail and the complete dialog. NextLevel, RestartLevel and OnDisable undo the
// banner swap.
void GPUIController::ShowLevelEndAds() {
    platform::AdsUtility::showBigBanner(platform::BigBannerPosition::Right);
    platform::AdsUtility::hideBanner();
    platform::AdsUtility::showAd(2);
}

// ---------------------------------------------------------------------------------------------
// Complete dialog

// The coins are not granted here: whoever raises the success event also raises ManageCoinBar.
void GPUIController::ShowCompleteDialog() {
    SoundDelegate* sound = SoundHub("the level-complete cues are not played");
    if (sound) StopLevelMusic(*sound);
    // This dialog does not slow the time, so a countdown left running would reach zero behind it
    // and raise the time-over screen on a level already won. The event comes back to StopAllTimer
    // and reaches other listeners as well.
    if (GameDelegates* game = GameHub("the countdown is not stopped")) game->StopTimerAnim.Raise();
    if (sound) {
        sound->LevelSuccessSound.Raise(true);
        sound->StopBikeSounds.Raise();
    }
    const int mode = SavedProgress::Mode();
    if (KnownMode(mode)) {
        platform::CustomAnalytics::logDesignEvent(LevelEventName("User_Completed_", "User_Completed_LevelNo_", mode));
        // Unlocked as soon as the level is won and not in NextLevel, so a player who leaves by the
        // main menu or restarts keeps the new level.
        UnlockNextLevel(mode, SavedProgress::CurrentLevel(mode));
    }
    SetShown(levelCompleteDialog, "levelCompleteDialog", true);
    SetShown(gameControls, "gameControls", false);
    ShowLevelEndAds();
}

// Never lowers the unlock: replaying an early level must not take later levels away.
void GPUIController::UnlockNextLevel(int mode, int level) {
    const std::string_view key =
        mode == SavedProgress::kCityMode ? SavedProgress::kLevelUnlocked : SavedProgress::kLevelUnlockedChallenge;
    // Of 10 levels, finishing 4 with 7 unlocked gives next 5, and the larger 7 is stored.
    // Finishing 10 gives 11, which is cut to 10, so the stored number does not pass the last
    // level.
    const int next = std::min(level + 1, SavedProgress::LevelCount(mode));
    engine::Prefs().SetInt(key, std::max(next, SavedProgress::LevelUnlocked(mode)));
}

// ---------------------------------------------------------------------------------------------
// Leaving a level

void GPUIController::NextLevel() {
    platform::AdsUtility::hideBigBanner();
    platform::AdsUtility::showBanner();
    const int mode = SavedProgress::Mode();
    // Moves the saved current level on by one and holds it at the last: after the final level the
    // same one comes up again. A mode that is neither of the two changes nothing and still goes to
    // the menu.
    if (mode == SavedProgress::kCityMode) {
        engine::Prefs().SetInt(SavedProgress::kCurrentLevel,
                               std::min(SavedProgress::CurrentLevel(mode) + 1, SavedProgress::kCityLevelCount));
        // The main menu goes straight on to the garage.
        GameConstants::isNext = true;
    } else if (mode == SavedProgress::kChallengeMode) {
        engine::Prefs().SetInt(SavedProgress::kCurrentLevelChallenge,
                               std::min(SavedProgress::CurrentLevel(mode) + 1, SavedProgress::kChallengeLevelCount));
    }
    // No time scale is restored here, because ShowCompleteDialog does not change it.
    LoadScene(kMainMenuScene);
}

void GPUIController::RestartLevel() {
    // Restored before loading, so the level starts again at full speed and not at the pace of the
    // pause or fail dialog.
    manageTimeScale(1);
    platform::AdsUtility::hideBigBanner();
    platform::AdsUtility::showBanner();
    const int mode = SavedProgress::Mode();
    // The saved current level is not changed, so loading the scene for the mode plays the same
    // level again.
    if (mode == SavedProgress::kCityMode)
        LoadScene(kCityScene);
    else if (mode == SavedProgress::kChallengeMode)
        LoadScene(kStuntScene);
    else
        engine::DebugLog::Error("GPUIController: mode {} has no gameplay scene to restart", mode);
}

void GPUIController::GotoMainMenu() {
    manageTimeScale(1);
    // The event returns to showHideLoadingScreen, which covers the view before the load is asked
    // for. Without the hub only the screen is lost; the menu is loaded all the same.
    if (GameDelegates* game = GameHub("the loading screen is not shown")) game->ShowLoadingScreen.Raise(true);
    platform::CustomAnalytics::logDesignEvent("Back_to_MainMenu");
    LoadScene(kMainMenuScene);
}

void GPUIController::LoadScene(std::string_view name) {
    engine::DebugLog::Info("GPUIController: loading scene {}", name);
    engine::Scenes().LoadScene(name);
}

// ---------------------------------------------------------------------------------------------
// Loading screen, rate-us prompt, camera, control lock

void GPUIController::showHideLoadingScreen(bool flag) {
    SetShown(loadingScreenDialog, "loadingScreenDialog", flag);
    // Only showing starts the wait. Hiding the screen early does not cancel it, so LoadingComplete
    // is still raised, and showing the screen twice raises it twice.
    if (flag) StartRoutine(LoadingCompleteLater());
}

engine::Routine GPUIController::LoadingCompleteLater() {
    co_await engine::WaitForSeconds(kLoadingSeconds);
    if (GameDelegates* game = GameHub("loading-complete is not raised")) game->LoadingComplete.Raise();
}

void GPUIController::ShowRateUsDialog() { SetShown(rateUsDialog, "rateUsDialog", true); }

// Stores nothing: the starts go on counting, and the prompt returns at the next multiple of
// kRatePromptEvery.
void GPUIController::RemindMeLaterClicked() { SetShown(rateUsDialog, "rateUsDialog", false); }

// The stored 1 is what CountRateUsStart tests first, so from then on it neither counts nor asks.
// ShowRateUsDialog does not test it and still opens the dialog when called directly.
void GPUIController::RateNeverClicked() {
    engine::Prefs().SetInt(SavedProgress::kRateNever, 1);
    SetShown(rateUsDialog, "rateUsDialog", false);
}

// Rating does not set "RateNever": the prompt comes back five starts later.
void GPUIController::RateUsClicked() {
    SetShown(rateUsDialog, "rateUsDialog", false);
    engine::WebPage::Open(platform::LocalAdService::Instance().RateUsAddress());
}

void GPUIController::ChangeCamera() {
    if (platform::FollowCamera* camera = platform::VehicleKit::FollowCameraOf(GetScene()))
        camera->NextMode();
    else
        engine::DebugLog::Error("GPUIController: no follow camera in the scene; the view stays");
}

void GPUIController::ResetBikeControls() { StartRoutine(LockControls()); }

// The controls are locked while the customer boards.
engine::Routine GPUIController::LockControls() {
    SetShown(gameControls, "gameControls", false);
    // Hiding the controls is the whole lock. HoldTouchedPedals ignores hidden buttons, so a pedal
    // still pressed lapses after its pulse and DrivePedals sets the input to zero.
    co_await engine::WaitForSeconds(kControlLockSeconds);
    SetShown(gameControls, "gameControls", true);
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video offers

// Each offer waits from the request on, whether or not a video was ready: the ad service loads
// one and the offer is granted by whichever video completes next.
void GPUIController::WatchVideoForFuel() {
    platform::AdsUtility::showRewardedVideo();
    isFuelVideo = true;
}

void GPUIController::WatchVideoForTime() {
    platform::AdsUtility::showRewardedVideo();
    isTimeVideo = true;
}

void GPUIController::WatchVideoForDoubleReward() {
    platform::AdsUtility::showRewardedVideo();
    isDoubleRewardVideo = true;
}

// One offer per completed video, the first waiting in the order fuel, time, double reward.
void GPUIController::RewardedVideoComplete() {
    // The offers not reached keep their flags. If both fuel and time were asked for, the first
    // completed video grants fuel and the next one time.
    if (isFuelVideo)
        FuelVideoReward();
    else if (isTimeVideo)
        TimeVideoReward();
    else if (isDoubleRewardVideo)
        DoubleVideoReward();
}

void GPUIController::FuelVideoReward() {
    // This method can also be called by name, so it checks for a waiting offer itself. The flag is
    // cleared before anything is granted, so one request pays once.
    if (!isFuelVideo) return;
    isFuelVideo = false;
    SetShown(levelFailDialog, "levelFailDialog", false);
    SetShown(gameControls, "gameControls", true);
    // The countdown shares these counters: one still running goes on from 15 s too.
    showFuelBar(kRewardSeconds);
    initFuelBar();
    ResumeAfterContinue();
    platform::CustomAnalytics::logDesignEvent("Video_Reward_For_Extra_Fuel");
}

void GPUIController::TimeVideoReward() {
    if (!isTimeVideo) return;
    isTimeVideo = false;
    SetShown(levelFailDialog, "levelFailDialog", false);
    SetShown(gameControls, "gameControls", true);
    // The seconds must be loaded before initTimer: the finished countdown left numOfSecs at or
    // below zero, and initTimer would report "time_over" at once instead of starting.
    showTimerBar(kRewardSeconds);
    initTimer();
    ResumeAfterContinue();
    platform::CustomAnalytics::logDesignEvent("Video_Reward_For_Extra_Time");
}

// The complete dialog stays open; the coin label follows the saved total.
void GPUIController::DoubleVideoReward() {
    if (!isDoubleRewardVideo) return;
    isDoubleRewardVideo = false;
    // ManageCoinBar is subscribed to this event, so raising it saves the coins and redraws the
    // label in one step.
    if (GameDelegates* game = GameHub("the double reward is not granted")) game->ManageCoinBar.Raise(kLevelRewardCoins);
    platform::CustomAnalytics::logDesignEvent("Video_Reward_For_2x");
}

// The level goes on: a later failure may show its screen and its offer again, a fall after the
// continue offers nothing, and the level controller takes deliveries again so the level can be won.
void GPUIController::ResumeAfterContinue() {
    oneScreenTrue = false;
    levelFailType.clear();
    manageTimeScale(1);
    if (LevelController* level = LevelControllerHandler.Get())
        level->ContinueLevel();
    else
        engine::DebugLog::Error("GPUIController: no LevelControllerHandler set on {}; the level cannot be won after "
                                "the continue",
                                GetGameObject()->Path());
}

// ---------------------------------------------------------------------------------------------
// Pedals

void GPUIController::SteerLeft() { PressPedal(kSteerLeft); }
void GPUIController::SteerRight() { PressPedal(kSteerRight); }
void GPUIController::Gas() { PressPedal(kGas); }
void GPUIController::Brake() { PressPedal(kBrake); }

void GPUIController::PressPedal(Pedal pedal) {
    // A new press moves the deadline and does not add to it: taps at 10.0 s and 10.1 s release the
    // pedal one pulse after 10.1 s.
    pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
    pedalsLive_ = true;
    DrivePedals();  // a tap acts on this frame already
}

// Runs while a pedal is held; the last run, with every pedal released, leaves the inputs at zero.
void GPUIController::DrivePedals() {
    platform::CarController* vehicle = pedalVehicle_.Get();
    // The vehicle is kept between frames to avoid a search of the scene each time, and looked for
    // again when the kept reference yields nothing.
    if (!vehicle) {
        vehicle = platform::VehicleKit::FindPlayerVehicle(GetScene());
        pedalVehicle_.Reset(vehicle);
    }
    if (!vehicle) {
        engine::DebugLog::Error("GPUIController: no player vehicle in the scene; the pedals drive nothing");
        // Cleared so that a single tap logs one error and not one per frame; the next press or a
        // held button tries again.
        pedalsLive_ = false;
        return;
    }
    // Read once for all the tests below. If the clock were read again for pedalsLive_, a pedal
    // could count as held for SetInput and as released a line later, and the vehicle would keep
    // that input with no further run to clear it.
    const double now = engine::Time::RealNow();
    auto held = [&](Pedal pedal) { return pedalUntil_[pedal] > now; };
    // Left alone gives -1, right alone 1, and both together cancel to 0. Gas and brake are passed
    // on separately, so both can be 1 at once.
    const float steer = (held(kSteerRight) ? 1.0f : 0.0f) - (held(kSteerLeft) ? 1.0f : 0.0f);
    vehicle->SetInput(steer, held(kGas) ? 1.0f : 0.0f, held(kBrake) ? 1.0f : 0.0f);
    pedalsLive_ = held(kSteerLeft) || held(kSteerRight) || held(kGas) || held(kBrake);
}

// ---------------------------------------------------------------------------------------------
// Scene references

engine::GameObject* GPUIController::Need(const engine::Ref<engine::GameObject>& ref, const char* field) const {
    // Logs on each call that finds nothing, so code that runs every frame, such as
    // HoldTouchedPedals and ManageTimerBar, reads its reference directly instead.
    engine::GameObject* object = ref.Get();
    if (!object) engine::DebugLog::Error("GPUIController: no {} set on {}", field, GetGameObject()->Path());
    return object;
}

// A missing object costs a log line and nothing more, so callers can list their steps in a row and
// the later ones still run.
void GPUIController::SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const {
    if (engine::GameObject* object = Need(ref, field)) object->SetActive(shown);
}

// The Image must sit on the bar's first child. Null means the failure is already logged, and
// callers just skip the drawing.
engine::Image* GPUIController::FillOf(const engine::Ref<engine::GameObject>& bar, const char* field) const {
    engine::GameObject* object = Need(bar, field);
    if (!object) return nullptr;
    engine::GameObject* first = object->GetChild(0);
    engine::Image* fill = first ? first->GetComponent<engine::Image>() : nullptr;
    if (!fill) engine::DebugLog::Error("GPUIController: {} {} has no fill Image on its first child", field, object->Path());
    return fill;
}

// The child is counted from 0 and logged from 1: the count label of a collected bar, child 1, is
// reported as child 2.
engine::Text* GPUIController::LabelOf(const engine::Ref<engine::GameObject>& bar, const char* field, size_t child) const {
    engine::GameObject* object = Need(bar, field);
    if (!object) return nullptr;
    engine::GameObject* holder = object->GetChild(child);
    engine::Text* label = holder ? holder->GetComponent<engine::Text>() : nullptr;
    if (!label) engine::DebugLog::Error("GPUIController: {} {} has no Text on child {}", field, object->Path(), child + 1);
    return label;
}

// ---------------------------------------------------------------------------------------------
// Operations for buttons and scenario scripts

namespace {
// Taking the method as a template argument lets one helper bind methods with different parameters,
// all under this class's type name.
template <auto Method>
void Bind(const char* name) {
    engine::MethodRegistry::Bind<Method>(GPUIController::kTypeName, name);
}
}  // namespace

// Callers find a method by its string, so a method may be renamed here as long as the string
// stays. Inner steps such as RunCountdown and DrivePedals are not bound, as they rely on Update or
// PressPedal to call them at the right moment.
void GPUIController::RegisterOperations() {
    using G = GPUIController;
    Bind<&G::showTimerBar>("showTimerBar");
    Bind<&G::initTimer>("initTimer");
    Bind<&G::ManageTimerBar>("ManageTimerBar");
    Bind<&G::StopAllTimer>("StopAllTimer");
    Bind<&G::showFuelBar>("showFuelBar");
    Bind<&G::initFuelBar>("initFuelBar");
    Bind<&G::ManageFuelBar>("ManageFuelBar");
    Bind<&G::showDamageBar>("showDamageBar");
    Bind<&G::initDamageBar>("initDamageBar");
    Bind<&G::showDangerBar>("showDangerBar");
    Bind<&G::initDangerBar>("initDangerBar");
    Bind<&G::ShowCoinBar>("ShowCoinBar");
    Bind<&G::ManageCoinBar>("ManageCoinBar");
    Bind<&G::showCoinsCollectedBar>("showCoinsCollectedBar");
    Bind<&G::showRingCollectedBar>("showRingCollectedBar");
    Bind<&G::showStuntCollectedBar>("showStuntCollectedBar");
    Bind<&G::showTaskBar>("showTaskBar");
    Bind<&G::manageTimeScale>("manageTimeScale");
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
    Bind<&G::showHideLoadingScreen>("showHideLoadingScreen");
    Bind<&G::ShowRateUsDialog>("ShowRateUsDialog");
    Bind<&G::RemindMeLaterClicked>("RemindMeLaterClicked");
    Bind<&G::RateNeverClicked>("RateNeverClicked");
    Bind<&G::RateUsClicked>("RateUsClicked");
    Bind<&G::ChangeCamera>("ChangeCamera");
    Bind<&G::ResetBikeControls>("ResetBikeControls");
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
