#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/gameplay/LevelController.h"
#include "game/hud/CoinBar.h"
#include "game/hud/CollectedCounters.h"
#include "game/hud/Countdown.h"
#include "game/hud/DamageGauge.h"
#include "game/hud/DangerGauge.h"
#include "game/hud/DrivingControls.h"
#include "game/hud/FuelGauge.h"
#include "game/hud/LevelEndDialogs.h"
#include "game/hud/ObjectiveDialog.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/RatePrompt.h"
#include "game/hud/RewardedOffers.h"
#include "game/hud/Speedometer.h"
#include "platform/minimap/MiniMap.h"

namespace game {

class SoundDelegate;

// The heads-up display of a gameplay scene, one per scene. Its pieces each keep their own scene
// parts and state (countdown, gauges, counters, dialogs, offers, controls); this component wires
// them to the GameDelegates hub, runs what spans several of them (starting, failing, completing,
// continuing and leaving a level) and offers the operations the dialogs' buttons and scenario
// scripts call by name.
class HudController : public engine::Component {
    CC_COMPONENT(HudController)
public:
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kDialogTimeScale = 0.001f;  // pause and fail: the world creeps, never stops
    static constexpr int kDefaultCoins = CoinBar::kDefaultCoins;
    static constexpr int kLevelRewardCoins = 100;
    static constexpr double kFailScreenSeconds = 2;     // game time
    static constexpr double kLoadingSeconds = 2;        // game time
    static constexpr double kControlLockSeconds = 3;    // game time
    static constexpr float kRewardSeconds = 15;         // extra time or extra fuel

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Leaving the screen mid-level pauses it: the pause dialog is up when the player returns.
    void OnApplicationPause(bool paused) override;

    // Gauges.
    void ShowTimerBar(float numSec);
    void InitTimer();
    void ManageTimerBar(std::string_view timerStr) { countdown.WriteLabel(timerStr); }
    void StopAllTimer();
    void ShowFuelBar(float numSec) { fuel.Show(numSec); }
    void InitFuelBar() { fuel.Fill(); }
    // One drain step of a frame's length, whatever the taxi does.
    void ManageFuelBar();
    void ShowDamageBar() { damage.Show(); }
    void InitDamageBar() { damage.Hit(); }
    void ShowDangerBar() { danger.Show(); }
    void InitDangerBar(bool flag) { danger.Set(flag); }
    void ShowCoinBar() { coins.Show(); }
    void UpdateCoinBar(int val) { coins.Add(val); }
    void ShowCoinsCollectedBar() { collected.ShowCoins(); }
    void ShowRingsCollectedBar() { collected.ShowRings(); }
    void ShowStuntsCollectedBar() { collected.ShowStunts(); }
    void ShowTaskBar() { collected.ShowTasks(); }
    // Time scale and the physics step together, through the time-scale owner.
    void SetTimeScale(float timeScale);

    // Dialogs and screens.
    void ShowObjectiveDialog(std::string_view levelText);
    void HideObjectiveDialog();
    void ShowPauseDialog();
    void ResumeGame();
    void ShowTimeOverScreen();
    void ShowFuelEndedScreen();
    void ShowLevelFailDialog();
    void ShowCompleteDialog();
    void NextLevel();
    void RestartLevel();
    void GotoMainMenu();
    void ShowLoadingScreen(bool flag);
    // Waits for the objective or pause dialog to close: one dialog at a time.
    void ShowRateUsDialog();
    void RemindMeLaterClicked() { ratePrompt.Hide(); }
    void RateNeverClicked() { ratePrompt.Never(); }
    void RateUsClicked() { ratePrompt.Rate(); }
    void ChangeCamera();
    void ResetVehicleControls();

    // Rewarded-video offers.
    void WatchVideoForFuel() { offers.Request(RewardedOffers::Offer::kFuel); }
    void WatchVideoForTime() { offers.Request(RewardedOffers::Offer::kTime); }
    void WatchVideoForDoubleReward() { offers.Request(RewardedOffers::Offer::kDoubleReward); }
    void RewardedVideoComplete();
    void FuelVideoReward();
    void TimeVideoReward();
    void DoubleVideoReward();

    // The on-screen pedals.
    void SteerLeft() { controls.Press(DrivingControls::kSteerLeft, *GetScene()); }
    void SteerRight() { controls.Press(DrivingControls::kSteerRight, *GetScene()); }
    void Gas() { controls.Press(DrivingControls::kGas, *GetScene()); }
    void Brake() { controls.Press(DrivingControls::kBrake, *GetScene()); }

    static void RegisterOperations();

    // The level has ended, won or failed (a failure screen counts), and no continue has brought
    // it back: whatever would end it again does nothing.
    bool LevelOver() const { return outcome_ != Outcome::kPlaying; }
    bool Won() const { return outcome_ == Outcome::kWon; }
    // The objective dialog has been shown and closed: the level is under way.
    bool ObjectiveDone() const { return objectiveDone_; }
    // The scene's HUD, or null.
    static HudController* Of(const engine::Scene* scene);

    // The pieces, each with its scene parts set in the scene.
    Countdown countdown{*this};
    FuelGauge fuel{*this};
    DamageGauge damage{*this};
    DangerGauge danger{*this};
    CoinBar coins{*this};
    CollectedCounters collected{*this};
    ObjectiveDialog objective{*this};
    PauseMenu pause{*this};
    LevelEndDialogs levelEnd{*this};
    RatePrompt ratePrompt{*this};
    RewardedOffers offers;
    DrivingControls controls{*this};
    Speedometer speed{*this};

    // Scene parts that belong to no piece.
    engine::Ref<engine::GameObject> loadingScreenDialog;
    engine::Ref<engine::GameObject> mapCanvas;
    engine::Ref<platform::MiniMap> miniMap;
    engine::Ref<engine::GameObject> cutSceneObject;
    engine::Ref<LevelController> levelController;

private:
    enum class Outcome { kPlaying, kWon, kFailed };

    void SubscribeHandlers();
    void OpenFailDialog();
    void BurnFuel();
    // Takes `fuelSeconds` from the tank; an empty tank reports "fuel" to the level controller.
    void DrainFuel(float fuelSeconds);
    bool InPlay() const;
    void ShowFailureScreen(const engine::Ref<engine::GameObject>& screen, const char* field, const char* failType);
    engine::Routine HideScreenThenFail(engine::Ref<engine::GameObject> screen);
    engine::Routine LoadingCompleteLater();
    engine::Routine LockControls();
    void StartLevelDriving(int mode);
    void FollowPlayerOnMap();
    void ShowCityGauges();
    void StopLevelMusic(SoundDelegate& sound);
    void ShowLevelEndAds();
    void UnlockNextLevel(int mode, int level);
    LevelEndDialogs::Win WinFigures(int mode) const;
    void KeepRecord(int mode, int level, LevelEndDialogs::Win& win);
    void ResumeAfterContinue();
    void LoadScene(std::string_view name);
    void SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const;
    // Holds the world at the dialog's time scale while `dialog` is up.
    void HoldWorld(const void* dialog);

    void StartEngines(const char* consequence);

    Outcome outcome_ = Outcome::kPlaying;
    bool rateUsWaiting_ = false;
    bool objectiveDone_ = false;
    // A rewarded continue brought the level back: a win after it earns one star.
    bool continued_ = false;
    // Game time from the objective dialog's close to the level's end: the time a win took.
    double playedSeconds_ = 0;
};

}  // namespace game
