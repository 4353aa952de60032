#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/LevelModel.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

// Puts the player's vehicle into the level and looks after the vehicles of a chase. At start it
// paints the shared vehicle material with the chosen vehicle's texture, spawns one copy of the
// vehicle template at the level's start point and hands it to the camera and the dashboard. In
// play it places the chase vehicle once the customer is aboard, counts the hits on the player's
// vehicle ("busted" at the vehicle's strength, "caught" at the fifth in a police chase) and shows
// the guidance arrow while the destination marker is off screen.
class VehicleManagerController : public engine::Component {
    CC_COMPONENT(VehicleManagerController)
public:
    static constexpr int kPlayerTemplate = 0;     // entries of `vehicles`
    static constexpr int kCriminalVehicle = 4;
    static constexpr int kCopVehicle = 5;
    static constexpr int kSpyVehicle = 6;
    static constexpr int kChaseStartChild = 3;    // child of the level object
    static constexpr int kHitsToCatch = 5;
    static constexpr float kChallengeCameraHeight = 1.3f;
    static constexpr float kChallengeCameraDistance = 1.7f;
    static constexpr double kArrowHideDelay = 1;  // game seconds after a criminal's pick-up

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Handlers.
    void InitVehicle(engine::GameObject* levelGO);
    void InitOtherVehicle();
    void PlayCutScene();
    void TimeOver(std::string_view type);
    void DestinationVisible(bool flag);
    void HandleUserReachedCustomer();
    void CustomerInTaxi();
    void CarHit();
    void ChaseCarHit();
    void ShowCustomers();
    void HideCustomers();

    // Rights the player's vehicle (heading kept, lifted a little); for a reset button.
    void ResetVehicleToStart();

    void SetTexture();
    void SetBodyModel();
    void InitializeVehicle();
    void InstantiateVehicle(engine::GameObject* taxi);
    void InstantiateChaseVehicle(engine::GameObject* otherVehicle);
    engine::Routine HideArrowLater();

    static void RegisterOperations();

    // The scene's vehicle manager; set when it is created, again by the next scene's.
    static inline engine::Ref<VehicleManagerController> current;

    engine::Ref<platform::FollowCamera> followCamera;
    engine::Ref<platform::Dashboard> dashboardInputs;
    int currentTaxi = 0;
    int currentChallengeTaxi = 0;
    engine::Ref<engine::GameObject> spawnPosition;
    engine::Ref<engine::GameObject> currentTaxiObject;
    engine::Ref<engine::GameObject> currentChallengeTaxiObject;
    engine::Ref<engine::GameObject> otherVehicleGO;
    engine::Ref<engine::GameObject> currentCutScene;
    engine::Ref<engine::GameObject> currentLevel;
    std::vector<engine::Ref<engine::GameObject>> vehicles;
    std::vector<engine::Ref<engine::GameObject>> challengeVehicles;
    engine::Ref<engine::GameObject> endCamera;
    engine::Ref<LevelModel> levelModel;
    std::string customerType;
    std::vector<std::string> paintModels;  // the body model of each garage vehicle, in garage order
    std::vector<engine::Vec3> paintColors;  // and its paint
    engine::Ref<engine::GameObject> arrow;
    int carHitCount = 0;
    int chaseHitCount = 0;
    bool isVehicleSet = false;
    bool isCustomerInTaxi = false;
    engine::Ref<engine::GameObject> currentDest;
    std::string paintMaterial;                 // the shared material of the vehicle model
    std::vector<std::string> paintTextures;  // entry n-1: the main texture of vehicle n
    bool vehicleSpawned = false;

private:
    void SubscribeHandlers();
    engine::GameObject* Vehicle(int entry) const;
    void HideEndCamera();
    void RaiseTimeUp(std::string_view reason);
};

}  // namespace game
