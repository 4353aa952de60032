#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/minimap/MiniMap.h"

namespace game {

// Opens each level run of a gameplay scene: lowers the lighting cost on small devices, reports
// the level start, fills a city level's tank, hides the loading screen and, 0.7 s of game time
// later, starts the music and opens the objective dialog with the level's text. It learns the
// level object and the player's vehicle from the level controller and the vehicle manager, which
// start after it.
class GameManagerController : public engine::Component {
    CC_COMPONENT(GameManagerController)
public:
    static constexpr int kLowMemoryMB = 3500;
    static constexpr double kOpeningDelay = 0.7;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Handlers.
    void LevelSet(engine::GameObject* levelGO);
    void VehicleSet(engine::GameObject* vehicleGO);
    void LoadingComplete();
    void LogLevelEvent(std::string_view txt);

    // Runs LoadingComplete once, 0.7 s of game time from now.
    void ScheduleLevelOpening();

    bool isTesting = false;
    int testLevel = 0;
    int currentVehicle = 0;
    int currentLevel = 0;
    engine::Ref<engine::GameObject> currentLevelGO;
    engine::Ref<engine::GameObject> currentVehicleGO;
    engine::Ref<platform::MiniMap> miniMap;

private:
    void LowerLightingOnSmallDevices();
    void ReportLevelStart();
    void SubscribeHandlers();
    void FillTank();
    engine::Routine LoadingCompleteLater();
};

}  // namespace game
