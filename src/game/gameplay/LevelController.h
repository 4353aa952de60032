#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/LevelModel.h"
#include "game/core/PointModel.h"

namespace game {

// Runs the customer flow of one level. Its own object is the parent of the level objects, child
// n-1 being "Level_n"; it activates the saved level, shows the first pick-up point and starts the
// customer's countdown when the HUD or the opening cut scene calls TimeStart.
class LevelController : public engine::Component {
    CC_COMPONENT(LevelController)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Handlers.
    void TimeOver(std::string_view timeType);
    void InitLevel();
    void userReachedCustomer();
    void customerReachedDestination();
    void customerInTaxi();

    // Starts the countdown of the current customer's pick-up point.
    void TimeStart();
    // Tells the game manager and the vehicle manager which level object is in play.
    void LevelSet();

    static void RegisterOperations();

    bool IsTesting = false;
    int testLevel = 0;
    engine::Ref<engine::GameObject> levelLoadFadeObj;
    int currentLevel = 0;
    int currentPoint = 0;
    engine::Ref<engine::GameObject> currentLevelGO;
    engine::Ref<engine::GameObject> levelPickingPoints;
    engine::Ref<engine::GameObject> levelDropingPoints;
    engine::Ref<LevelModel> currentLevelModel;
    engine::Ref<PointModel> currentPointModel;
    bool customerReached = false;
    bool timeOver = false;
    engine::Ref<engine::GameObject> TrafficJam;
    engine::Ref<engine::GameObject> TrafficJam2;
    engine::Ref<engine::GameObject> fadeImage;

private:
    void SubscribeHandlers();
    void ActivateLevelByName();
    bool TakePointContainers();
    static void ShowOnlyChild(engine::GameObject& container, int index);
};

}  // namespace game
