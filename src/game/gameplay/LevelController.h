#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/FailReason.h"
#include "game/core/LevelModel.h"
#include "game/core/PointModel.h"

namespace game {

// Runs the customer flow of one level. Its own object is the parent of the level objects, child
// n-1 being "Level_n"; it activates the saved level, shows the first pick-up point and starts the
// customer's countdown when the HUD or the opening cut scene calls TimeStart. Then, as the
// parking spots and the HUD report: customer reached (fade, controls locked, passenger seated
// after 2.5 real seconds, drop-off shown), customer delivered (the next customer's pick-up and
// countdown, or the win), or time up for one of several reasons, some of which win a chase.
class LevelController : public engine::Component {
    CC_COMPONENT(LevelController)
public:
    static constexpr int kWinCoins = 100;
    static constexpr double kFadeSeconds = 3;             // real time
    static constexpr double kPassengerChoiceSeconds = 0.5;  // real time after the pick-up
    static constexpr double kBoardingSeconds = 2;         // real time after that

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Handlers.
    void TimeOver(std::string_view timeType);
    void InitLevel();
    void OnReachedCustomer();
    void OnReachedDestination();
    void OnCustomerInTaxi();

    // Starts the countdown of the current customer's pick-up point.
    void TimeStart();
    // Tells the game manager and the vehicle manager which level object is in play.
    void LevelSet();
    // The level goes on after a failure was undone (the extra-fuel or extra-time reward): clears
    // timeOver and shows the current pick-up or drop-off point again. Nothing after a win.
    void ContinueLevel();

    engine::Routine FadeInFadeOut();
    engine::Routine DelayedCustomer();

    static void RegisterOperations();

    bool isTesting = false;
    int testLevel = 0;
    engine::Ref<engine::GameObject> levelLoadFade;
    int currentLevel = 0;
    int currentPoint = 0;
    engine::Ref<engine::GameObject> currentLevelGO;
    engine::Ref<engine::GameObject> levelPickUpPoints;
    engine::Ref<engine::GameObject> levelDropOffPoints;
    engine::Ref<LevelModel> currentLevelModel;
    engine::Ref<PointModel> currentPointModel;
    bool customerReached = false;
    bool timeOver = false;
    // Set by a "busted" time-up: the vehicle is wrecked, so no reward can continue the level.
    bool busted = false;
    // Why the level was lost, for the fail dialog: the first failure, until a continue; unknown
    // while the level is not lost.
    FailReason failReason = FailReason::kUnknown;
    engine::Ref<engine::GameObject> trafficJam;
    engine::Ref<engine::GameObject> trafficJam2;
    engine::Ref<engine::GameObject> fadeImage;

private:
    // Where the current customer is, so a continued level shows the right point again.
    enum class Stage { PickingUp, Boarding, DroppingOff };

    void SubscribeHandlers();
    void Win();
    void FailNow(bool wrecked);
    void NextCustomer();
    void ShowPickup();
    void ShowDropoff();
    static void SetActive(engine::Ref<engine::GameObject>& object, bool active);
    void ActivateLevelByName();
    bool TakePointContainers();
    static void ShowOnlyChild(engine::GameObject& container, int index);

    Stage stage_ = Stage::PickingUp;
};

}  // namespace game
