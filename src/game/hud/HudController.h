#pragma once
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/gameplay/LevelController.h"
#include "platform/minimap/MiniMap.h"
#include "platform/vehicle/CarController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SoundDelegate;

// The heads-up display of a gameplay scene, one per scene: the countdown and the gauges, the
// dialogs and screens that open and end a level, the way out of it, and the rewarded-video
// offers. Other scripts drive it through the GameDelegates hub; the dialogs' buttons call its
// operations. UI labels and fills are reached by child order: the first child of a bar carries
// its text or fill.
class HudController : public engine::Component {
    CC_COMPONENT(HudController)
public:
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kDialogTimeScale = 0.001f;  // pause and fail: the world creeps, never stops
    static constexpr float kDamagePerHit = 0.2f;
    static constexpr int kDefaultCoins = 1;             // what the HUD counts when "MyCoins" is absent
    static constexpr int kLevelRewardCoins = 100;
    static constexpr double kFailScreenSeconds = 2;     // game time
    static constexpr double kLoadingSeconds = 2;        // game time
    static constexpr double kControlLockSeconds = 3;    // game time
    static constexpr float kRewardSeconds = 15;         // extra time or extra fuel
    static constexpr int kRatePromptEvery = 5;
    static constexpr double kPedalPulseSeconds = 0.3;   // real time a tap on a pedal holds it
    // The fail dialog's children that carry the two continue offers.
    static constexpr size_t kTimeOfferChild = 5;
    static constexpr size_t kFuelOfferChild = 6;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Gauges.
    void ShowTimerBar(float numSec);
    void InitTimer();
    void ManageTimerBar(std::string_view timerStr);
    void StopAllTimer();
    void ShowFuelBar(float numSec);
    void InitFuelBar();
    void ManageFuelBar();
    void ShowDamageBar();
    void InitDamageBar();
    void ShowDangerBar();
    void InitDangerBar(bool flag);
    void ShowCoinBar();
    void UpdateCoinBar(int val);
    void ShowCoinsCollectedBar();
    void ShowRingsCollectedBar();
    void ShowStuntsCollectedBar();
    void ShowTaskBar();
    // Time scale and the physics step together: 0.02 s at normal speed.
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
    void ShowRateUsDialog();
    void RemindMeLaterClicked();
    void RateNeverClicked();
    void RateUsClicked();
    void ChangeCamera();
    void ResetVehicleControls();

    // Rewarded-video offers.
    void WatchVideoForFuel();
    void WatchVideoForTime();
    void WatchVideoForDoubleReward();
    void RewardedVideoComplete();
    void FuelVideoReward();
    void TimeVideoReward();
    void DoubleVideoReward();

    // The on-screen pedals: each tap holds its input on the player's vehicle for
    // kPedalPulseSeconds of real time, so taps repeated while a finger stays down drive on.
    void SteerLeft();
    void SteerRight();
    void Gas();
    void Brake();

    static void RegisterOperations();

    // Gauges, set in the scene.
    engine::Ref<engine::GameObject> timer;
    engine::Ref<engine::GameObject> fuelBar;
    engine::Ref<engine::GameObject> damageBar;
    engine::Ref<engine::GameObject> dangerBarOff;
    engine::Ref<engine::GameObject> dangerBarOn;
    engine::Ref<engine::GameObject> dangerImageScreen;
    engine::Ref<engine::GameObject> coinBar;
    engine::Ref<engine::GameObject> coinsCollectedBar;
    engine::Ref<engine::GameObject> ringsCollectedBar;
    engine::Ref<engine::GameObject> stuntsCollectedBar;
    engine::Ref<engine::GameObject> tasksCollectedBar;

    // Gauge state. secondsLeft and secondsTotal are shared by the countdown and the fuel gauge.
    bool timerStart = false;
    bool fuelStart = false;
    float secondsLeft = 200;
    float secondsTotal = 0;
    // The totals are scene data; the coin and ring pickups count the collected ones themselves.
    int totalCoins = 0;
    int coinsCollected = 0;
    int totalRings = 0;
    int ringsCollected = 0;
    int totalStunts = 0;
    int stuntsCollected = 0;

    // Dialogs and screens, set in the scene.
    engine::Ref<engine::GameObject> objectiveDialog;
    engine::Ref<engine::GameObject> pauseDialog;
    engine::Ref<engine::GameObject> rateUsDialog;
    engine::Ref<engine::GameObject> levelFailDialog;
    engine::Ref<engine::GameObject> levelCompleteDialog;
    engine::Ref<engine::GameObject> loadingScreenDialog;
    engine::Ref<engine::GameObject> timeOverScreen;
    engine::Ref<engine::GameObject> fuelEndedScreen;
    engine::Ref<engine::GameObject> gameControls;
    engine::Ref<engine::GameObject> mapCanvas;
    engine::Ref<platform::MiniMap> miniMap;
    engine::Ref<engine::GameObject> cutSceneObject;
    engine::Ref<LevelController> levelController;

    // A failure screen has been shown; blocks a second one until a continue clears it.
    bool failScreenShown = false;
    // "time" or "fuel" after a screen-led failure; empty after a fall or water failure.
    std::string levelFailType;

    bool isFuelVideo = false;
    bool isTimeVideo = false;
    bool isDoubleRewardVideo = false;

private:
    enum Pedal { kSteerLeft, kSteerRight, kGas, kBrake, kPedalCount };

    void SubscribeHandlers();
    void CountRateUsStart();
    void RunCountdown();
    void ShowFailureScreen(const engine::Ref<engine::GameObject>& screen, const char* field, const char* failType);
    engine::Routine HideScreenThenFail(engine::Ref<engine::GameObject> screen);
    engine::Routine LoadingCompleteLater();
    engine::Routine LockControls();
    void StartLevelDriving(int mode);
    void FollowPlayerOnMap();
    void ShowContinueOffers();
    void StopLevelMusic(SoundDelegate& sound);
    void ShowLevelEndAds();
    void UnlockNextLevel(int mode, int level);
    void ResumeAfterContinue();
    void LoadScene(std::string_view name);

    void PressPedal(Pedal pedal);
    void HoldTouchedPedals();
    void DrivePedals();

    // Scene references, with one error line naming the field when one is missing.
    engine::GameObject* Need(const engine::Ref<engine::GameObject>& ref, const char* field) const;
    void SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const;
    engine::Image* FillOf(const engine::Ref<engine::GameObject>& bar, const char* field) const;
    engine::Text* LabelOf(const engine::Ref<engine::GameObject>& bar, const char* field, size_t child = 0) const;
    void WriteCollectedBar(const engine::Ref<engine::GameObject>& bar, const char* field, int total, int count);

    double pedalUntil_[kPedalCount] = {};
    bool pedalsLive_ = false;
    bool timerLabelReported_ = false;
    engine::Ref<platform::CarController> pedalVehicle_;
};

}  // namespace game
