#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/VehicleStats.h"

namespace game {

// The garage screen (the `vehicleSelectionCanvas` this component sits on) and its 3D showroom
// (`garage`): browse the six vehicles with their price, strength and four stat bars, buy one with
// coins, choose one for the following levels ("CurrentTaxi"), or watch a video for 50 coins.
//
// The showroom's camera pivot (the parent of the scene's main camera) turns every frame: slowly on
// its own, after the player's finger while one finger drags, zooming in while dragged. Each frame
// it reads the fingers on the screen (the engine's TouchInput, the mouse being one); a frame
// given its touches through SetTouches (Drag and HoldStill for one finger) uses those instead.
class VehicleSelectionController : public engine::Component {
    CC_COMPONENT(VehicleSelectionController)
public:
    static constexpr int kVehicleCount = VehicleStats::kVehicleCount;
    static constexpr int kBarSegments = 14;
    static constexpr int kVideoCoins = 50;
    static constexpr double kInfoSeconds = 2.0;  // game seconds
    static constexpr float kMaxDragPixels = 2;
    static constexpr float kIdleFactor = 0.01f;  // idle turn = cameraRotateSpeed x this, degrees per frame
    static constexpr float kZoomedFov = 50;
    static constexpr float kWideFov = 60;
    static constexpr std::string_view kNotEnoughCoins =
        "Oops! You don't have enough coins. Play the game to earn some extra.";

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void LeftButtonClicked();
    void RightButtonClicked();
    void SelectButtonClicked();
    void UnlockButtonClicked();
    void BackButtonClicked();
    void WatchVideoForCoins();
    void RewardedVideoComplete();
    void ShowInfoDialog(std::string_view txt);
    // Closes the panel a purchase opens (`levelSelectionCanvas`), back to browsing.
    void ClosePurchasePanel();

    // The touch input, once a frame: how many fingers are down, and for a single finger whether
    // and how far (pixels, to the right positive) it moved this frame.
    void SetTouches(int count, float dx, bool moved);
    void Drag(float dx) { SetTouches(1, dx, true); }
    void HoldStill() { SetTouches(1, 0, false); }

    static void RegisterOperations();

    // Values of vehicle n (1 to 6); out-of-range numbers read vehicle 1.
    int Price(int n) const;
    int Unlocked(int n) const;
    int BarLength(int bar, int n) const;  // bar 0 acceleration, 1 control, 2 strength, 3 fuel

    int mainCar = 1;

    engine::Ref<engine::GameObject> taxi1, taxi2, taxi3, taxi4, taxi5, taxi6;
    int taxi1Unlocked = 0, taxi2Unlocked = 0, taxi3Unlocked = 0, taxi4Unlocked = 0, taxi5Unlocked = 0,
        taxi6Unlocked = 0;
    // Prices and stat bars, from the table a level sizes the taxi's tank by too.
    int taxi1Amount = VehicleStats::Of(1).price, taxi2Amount = VehicleStats::Of(2).price,
        taxi3Amount = VehicleStats::Of(3).price, taxi4Amount = VehicleStats::Of(4).price,
        taxi5Amount = VehicleStats::Of(5).price, taxi6Amount = VehicleStats::Of(6).price;
    int taxi1Acceleration = VehicleStats::Of(1).acceleration, taxi2Acceleration = VehicleStats::Of(2).acceleration,
        taxi3Acceleration = VehicleStats::Of(3).acceleration, taxi4Acceleration = VehicleStats::Of(4).acceleration,
        taxi5Acceleration = VehicleStats::Of(5).acceleration, taxi6Acceleration = VehicleStats::Of(6).acceleration;
    int taxi1Control = VehicleStats::Of(1).control, taxi2Control = VehicleStats::Of(2).control,
        taxi3Control = VehicleStats::Of(3).control, taxi4Control = VehicleStats::Of(4).control,
        taxi5Control = VehicleStats::Of(5).control, taxi6Control = VehicleStats::Of(6).control;
    int taxi1Strength = VehicleStats::Of(1).strength, taxi2Strength = VehicleStats::Of(2).strength,
        taxi3Strength = VehicleStats::Of(3).strength, taxi4Strength = VehicleStats::Of(4).strength,
        taxi5Strength = VehicleStats::Of(5).strength, taxi6Strength = VehicleStats::Of(6).strength;
    int taxi1Fuel = VehicleStats::Of(1).fuel, taxi2Fuel = VehicleStats::Of(2).fuel,
        taxi3Fuel = VehicleStats::Of(3).fuel, taxi4Fuel = VehicleStats::Of(4).fuel,
        taxi5Fuel = VehicleStats::Of(5).fuel, taxi6Fuel = VehicleStats::Of(6).fuel;

    engine::Ref<engine::GameObject> btnLeft, btnRight;
    engine::Ref<engine::GameObject> iconLock, priceLabel, btnUnlock, btnSelect;
    engine::Ref<engine::GameObject> acceleration, controls, strength, fuel;
    engine::Ref<engine::Text> myCoinsTxt, taxiCoinsTxt, strengthTxt;
    engine::Ref<engine::GameObject> infoDialog;
    engine::Ref<engine::GameObject> mainMenuCanvas, levelSelectionCanvas, vehicleSelectionCanvas, garage;
    engine::Ref<engine::GameObject> selectionMusic, mainMenuMusic;
    engine::Ref<engine::AudioSource> buttonSound, scrollSound, trailBikeSound;

    float cameraRotateSpeed = 5;
    float turnRate = 0;

private:
    engine::Ref<engine::GameObject>& Model(int n);
    int& UnlockedFlag(int n);
    bool CanShowVehicles(std::string_view operation);
    void ShowVehicle(int n);
    void ShowLock(int flag);
    void ShowStatBars(int n);
    void ShowBar(engine::GameObject& bar, int length);
    void ShowMyCoins();
    void SwitchMusicToGarage();
    void TurnShowroom();
    void ReadScreenTouches();
    engine::Routine HideInfoDialogLater();

    struct Touches {
        int count = 0;
        float dx = 0;
        bool moved = false;
    };
    Touches touches_;
    bool touchesGiven_ = false;  // SetTouches was called this frame
    long long fingerId_ = 0;     // the single finger seen last frame, to measure its move
    float fingerX_ = 0;
    bool fingerSeen_ = false;
    engine::Ref<engine::Camera> showroomCamera_;
    bool reportedNoCamera_ = false;
};

}  // namespace game
