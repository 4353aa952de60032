/*
 * Runs the garage screen in a scene built from JSON text and checks what the player sees, hears
 * and has stored after button presses, finger movements and finished videos. Open loads the scene,
 * stores the coins and presses Play in the main menu, so a test begins with the garage shown. Call
 * then invokes button handlers by name, and results are read back from visibility, texts, sounds
 * and the preference store. That store is the shared state: a test writes its starting values
 * before Open, except the coins, which Open sets itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MenuTest.h"
#include "engine/input/TouchInput.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/VehicleSelectionController.h"
#include "platform/ads/LocalAdService.h"

namespace {

using game::VehicleSelectionController;
using platform::LocalAdService;

// Makes a bar with the children S0 to S13. The fixture's helpers look segments up by these names
// and repeat the 14, so the counts have to change together.
std::string Bar(const std::string& name) {
    std::string segments;
    for (int i = 0; i < 14; ++i)
        segments += (i ? ", " : "") + std::string(R"({"name": "S)") + std::to_string(i) + "\"}";
    return R"({"name": ")" + name + R"(", "children": [)" + segments + "]}";
}

// The clip lasts half a second and does not start by itself, so a playing sound was started by a
// handler, and a wait of one second ends it.
std::string Sound(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "clip": ")" + name +
           R"(", "clipLength": 0.5, "playOnAwake": false}]})";
}

// In the component fields a leading slash starts the path at the scene root; without it the path
// starts at the object that holds the component. All six models are active below the hidden
// Showroom, so seeing just one later proves the others were switched off.
std::string SceneJson() {
    std::string fields, models;
    for (int n = 1; n <= 6; ++n) {
        // Each field keeps its trailing comma because btnLeft follows the block, while the model
        // list ends at a bracket and so puts its commas in front.
        fields += "\"taxi" + std::to_string(n) + "\": \"/Showroom/Taxi_" + std::to_string(n) + "\", ";
        models += (n > 1 ? ", " : "") + std::string(R"({"name": "Taxi_)") + std::to_string(n) + "\"}";
    }
    return R"({"name": "Garage", "objects": [
        {"name": "Pivot", "children": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
        {"name": "Showroom", "active": false, "children": [)" + models + R"(]},
        {"name": "Sounds", "children": [)" + Sound("Click") + ", " + Sound("Scroll") + ", " + Sound("Trail") + R"(]},
        {"name": "Music", "children": [{"name": "Menu"}, {"name": "Garage", "active": false}]},
        {"name": "MainMenu", "components": [{"type": "MainMenuController", "modeSelectionCanvas": "/ModeSelection",
            "vehicleSelection": "/Garage", "garage": "/Showroom", "buttonSound": "/Sounds/Click",
            "myCoinsText": "Coins"}], "children": [{"name": "Coins", "components": [{"type": "Text"}]}]},
        {"name": "ModeSelection", "active": false},
        {"name": "Garage", "active": false, "components": [{"type": "VehicleSelectionController", )" + fields + R"(
            "btnLeft": "Left", "btnRight": "Right", "iconLock": "Lock", "priceLabel": "Price", "btnUnlock": "Unlock",
            "btnSelect": "Select", "acceleration": "Acc", "controls": "Con", "strength": "Stre", "fuel": "Fuel",
            "myCoinsTxt": "Coins", "taxiCoinsTxt": "Price/Value", "strengthTxt": "Strength", "infoDialog": "Info",
            "mainMenuCanvas": "/MainMenu", "levelSelectionCanvas": "Purchased", "vehicleSelectionCanvas": "/Garage",
            "garage": "/Showroom", "selectionMusic": "/Music/Garage", "mainMenuMusic": "/Music/Menu",
            "buttonSound": "/Sounds/Click", "scrollSound": "/Sounds/Scroll", "trailBikeSound": "/Sounds/Trail"}],
         "children": [
            {"name": "Left"}, {"name": "Right"}, {"name": "Lock"}, {"name": "Unlock"}, {"name": "Select"},
            {"name": "Price", "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
            {"name": "Coins", "components": [{"type": "Text"}]},
            {"name": "Strength", "components": [{"type": "Text"}]},
            {"name": "Info", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
            {"name": "Purchased", "active": false},
            )" + Bar("Acc") + ", " + Bar("Con") + ", " + Bar("Stre") + ", " + Bar("Fuel") + R"(]}
    ]})";
}

class VehicleSelectionControllerTest : public menus_test::MenuTest {
protected:
    // First run, then the player presses Play with `coins` in the pocket.
    VehicleSelectionController& Open(int coins = 100) {
        LoadScene("Garage", SceneJson());
        RunFrames(1);
        // Stored after the menu's first frame, so nothing written in that frame can replace the
        // amount, and before Play, so the garage opens with it.
        engine::Prefs().SetInt("MyCoins", coins);
        Call("MainMenu", "MainMenuController.PlayButtonClicked");
        RunFrames(1);
        return Garage();
    }
    // Looks the component up on each call, so it stays right when a test loads the scene again; a
    // reference kept from an earlier Open belongs to the scene loaded then.
    VehicleSelectionController& Garage() { return *Find("Garage")->GetComponent<VehicleSelectionController>(); }
    // Counts the visible segments wherever they are in the bar; FirstSegmentsShown also checks
    // their order.
    int SegmentsShown(const std::string& bar) {
        int shown = 0;
        for (int i = 0; i < 14; ++i) shown += Shown("Garage/" + bar + "/S" + std::to_string(i)) ? 1 : 0;
        return shown;
    }
    // Compares each segment with its expected state: for length 4, S0 to S3 must be visible and S4
    // to S13 hidden, so a bar with the right count but a gap fails.
    bool FirstSegmentsShown(const std::string& bar, int length) {
        for (int i = 0; i < 14; ++i)
            if (Shown("Garage/" + bar + "/S" + std::to_string(i)) != (i < length)) return false;
        return true;
    }
    // All four widgets have to agree; a half-switched panel does not count as owned.
    bool Owned() {
        return Shown("Garage/Select") && !Shown("Garage/Lock") && !Shown("Garage/Price") && !Shown("Garage/Unlock");
    }
    // Goes through the arrow handlers, so sounds and widgets end up as after a player's presses.
    // The target must be from 1 to 6, because the loops end only when mainCar reaches it. Nothing
    // is pressed if it is already there.
    void Browse(int to) {
        while (Garage().mainCar < to) Call("Garage", "VehicleSelectionController.RightButtonClicked");
        while (Garage().mainCar > to) Call("Garage", "VehicleSelectionController.LeftButtonClicked");
    }
    engine::Camera& Camera() { return *Find("Pivot/Camera")->GetComponent<engine::Camera>(); }
    // The camera is a child of the pivot and turns with it. The tests compare this angle in
    // degrees across a single frame.
    float PivotYaw() { return Find("Pivot")->GetTransform().LocalEulerAngles().y; }
};

TEST_F(VehicleSelectionControllerTest, OpensOnTheCurrentVehicleWithTheGarageMusic) {
    engine::Prefs().SetInt("IsFirstTimeUser", 1);
    engine::Prefs().SetInt("CurrentTaxi", 3);
    engine::Prefs().SetInt("Taxi3Unlocked", 1);
    engine::Prefs().SetInt("Taxi3Strength", 10);
    VehicleSelectionController& garage = Open(1234);
    EXPECT_EQ(garage.mainCar, 3);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown("Showroom/Taxi_" + std::to_string(n)), n == 3) << n;
    EXPECT_EQ(TextAt("Garage/Coins"), "1234");
    // The price is filled in even for an owned vehicle, although its panel is hidden; the text is
    // read all the same.
    EXPECT_EQ(TextAt("Garage/Price/Value"), "800");
    EXPECT_EQ(TextAt("Garage/Strength"), "Strength: 10");
    EXPECT_TRUE(Owned());
    EXPECT_TRUE(Shown("Garage/Left") && Shown("Garage/Right"));
    EXPECT_TRUE(Shown("Music/Garage"));
    EXPECT_FALSE(Shown("Music/Menu"));
    EXPECT_FALSE(Shown("MainMenu"));
}

TEST_F(VehicleSelectionControllerTest, EachVehicleShowsItsOwnStatBars) {
    struct Bars {
        int acc, con, stre, fuel;
    };
    // Row n - 1 belongs to vehicle n, with the values in the order of the struct's fields.
    const Bars defaults[] = {{4, 3, 5, 4},     {4, 6, 7, 8},     {11, 9, 10, 9},
                             {10, 12, 11, 11}, {13, 13, 13, 12}, {11, 14, 12, 14}};
    Open();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // The first pass presses nothing and so checks the bars as drawn on opening. Later passes
        // redraw the same bars, which must also shrink: from vehicle 3 to 4 the acceleration falls
        // from 11 to 10, so S10 has to disappear.
        Browse(n);
        const Bars& b = defaults[n - 1];
        EXPECT_TRUE(FirstSegmentsShown("Acc", b.acc)) << SegmentsShown("Acc");
        EXPECT_TRUE(FirstSegmentsShown("Con", b.con)) << SegmentsShown("Con");
        EXPECT_TRUE(FirstSegmentsShown("Stre", b.stre)) << SegmentsShown("Stre");
        EXPECT_TRUE(FirstSegmentsShown("Fuel", b.fuel)) << SegmentsShown("Fuel");
    }
}

TEST_F(VehicleSelectionControllerTest, BarsFromTheSceneAreDrawnWithinTheirSegments) {
    VehicleSelectionController& garage = Open();
    // Changed while vehicle 1 is on show, so the values take effect when vehicle 2 is drawn. The
    // 20 is cut to the 14 segments, and -3 draws none, like 0.
    garage.taxi2Acceleration = 0;
    garage.taxi2Control = 20;  // more than the bar has
    garage.taxi2Fuel = -3;
    Browse(2);
    EXPECT_EQ(SegmentsShown("Acc"), 0);
    EXPECT_EQ(SegmentsShown("Con"), 14);
    EXPECT_EQ(SegmentsShown("Fuel"), 0);
}

TEST_F(VehicleSelectionControllerTest, BrowsingShowsPriceStrengthLockAndArrows) {
    Open();
    EXPECT_FALSE(Shown("Garage/Left")) << "nothing left of vehicle 1";
    Browse(5);
    Call("Garage", "VehicleSelectionController.RightButtonClicked");
    EXPECT_EQ(Garage().mainCar, 6);
    EXPECT_EQ(TextAt("Garage/Price/Value"), "2000");
    // The text says 5 while this vehicle's default strength bar has 12 segments, so the two come
    // from different values.
    EXPECT_EQ(TextAt("Garage/Strength"), "Strength: 5") << "no key stored for vehicle 6";
    EXPECT_FALSE(Owned());
    EXPECT_FALSE(Shown("Garage/Right"));
    EXPECT_TRUE(Playing("Sounds/Scroll"));

    RunGameSeconds(1.0);  // the sounds end
    // Goes down from 6 through 5 and 4, which shows that none of these arrivals starts the trail
    // sound.
    Browse(3);
    EXPECT_FALSE(Playing("Sounds/Trail"));
    Call("Garage", "VehicleSelectionController.LeftButtonClicked");
    EXPECT_TRUE(Playing("Sounds/Trail")) << "arriving at vehicle 2 from the right";
    EXPECT_EQ(TextAt("Garage/Strength"), "Strength: 7");
}

TEST_F(VehicleSelectionControllerTest, BuyingWithExactlyThePriceLeavesNoCoins) {
    // Vehicle 2 costs 500, so this is the lowest amount that buys it: 500 - 500 leaves 0.
    VehicleSelectionController& garage = Open(500);
    Browse(2);
    Call("Garage", "VehicleSelectionController.UnlockButtonClicked");
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 0);
    EXPECT_EQ(engine::Prefs().GetInt("Taxi2Unlocked"), 1);
    EXPECT_EQ(engine::Prefs().GetInt("CurrentTaxi"), 2);
    // The purchase has to reach both the store and the open garage's own field.
    EXPECT_EQ(garage.taxi2Unlocked, 1);
    EXPECT_TRUE(Owned());
    EXPECT_TRUE(Shown("Garage/Purchased"));
    EXPECT_TRUE(Playing("Sounds/Click"));
    EXPECT_EQ(TextAt("Garage/Coins"), "0");
}

TEST_F(VehicleSelectionControllerTest, TooFewCoinsShowTheRefusalForTwoSecondsAndStoreNothing) {
    // One coin short of the 800 that vehicle 3 costs.
    Open(799);
    Browse(3);
    // Play in the main menu uses the same click sound. Waiting for it to end makes the silence
    // checked below say something about the refusal.
    RunGameSeconds(1.0);
    Call("Garage", "VehicleSelectionController.UnlockButtonClicked");
    EXPECT_TRUE(Shown("Garage/Info"));
    EXPECT_EQ(TextAt("Garage/Info/Text"), "Oops! You don't have enough coins. Play the game to earn some extra.");
    EXPECT_FALSE(Playing("Sounds/Click"));
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 799);
    EXPECT_EQ(engine::Prefs().GetInt("Taxi3Unlocked"), 0);
    // Browsing to vehicle 3 does not make it the current one; buying or selecting does.
    EXPECT_EQ(engine::Prefs().GetInt("CurrentTaxi"), 1);
    EXPECT_FALSE(Shown("Garage/Purchased"));
    // The checks at 1.95 s and 2.05 s enclose the two seconds with three frames to spare on each
    // side.
    RunGameSeconds(1.95);
    EXPECT_TRUE(Shown("Garage/Info"));
    RunGameSeconds(0.1);
    EXPECT_FALSE(Shown("Garage/Info"));
}

TEST_F(VehicleSelectionControllerTest, ABoughtVehicleStaysOwnedAndCannotBeBoughtTwice) {
    Open(2000);
    Browse(3);
    Call("Garage", "VehicleSelectionController.UnlockButtonClicked");
    Call("Garage", "VehicleSelectionController.ClosePurchasePanel");
    EXPECT_FALSE(Shown("Garage/Purchased"));
    // Leaving vehicle 3 and coming back makes the garage redraw it as owned. The coins stay at
    // 2000 - 800 = 1200.
    Browse(4);
    Browse(3);
    EXPECT_TRUE(Owned());
    EXPECT_FALSE(Shown("Garage/Unlock")) << "no unlock button to press again";
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 1200);
}

TEST_F(VehicleSelectionControllerTest, EachCompletedVideoAddsFiftyCoinsWhileTheGarageIsShown) {
    engine::Prefs().SetInt("IsFirstTimeUser", 1);
    // The level number ends up in the name of the logged reward event.
    engine::Prefs().SetInt("CurrentLevel", 7);
    Open(10);
    LocalAdService& ads = LocalAdService::Instance();
    for (int video = 1; video <= 2; ++video) {
        Call("Garage", "VehicleSelectionController.WatchVideoForCoins");
        // Stops the test here if no video is up, since completing one would then prove nothing.
        ASSERT_TRUE(ads.IsRewardedShowing());
        ads.CompleteRewardedVideo();
        EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 10 + 50 * video);
        EXPECT_EQ(TextAt("Garage/Coins"), std::to_string(10 + 50 * video));
    }
    EXPECT_TRUE(engine::DebugLog::Contains("User has been rewarded."));
    EXPECT_TRUE(Logged("Video_Reward_for_Coins_Level_No_7"));

    Call("Garage", "VehicleSelectionController.BackButtonClicked");
    // The ad service is a single shared instance that outlives the visit to the garage. If the
    // hidden garage still reacted to it, the coins would rise from 110 to 160.
    ads.ShowRewardedVideo();
    ads.CompleteRewardedVideo();
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 110) << "the garage is not shown";
}

TEST_F(VehicleSelectionControllerTest, SelectingStoresTheVehicleAndOpensTheModeSelection) {
    engine::Prefs().SetInt("IsFirstTimeUser", 1);
    // Unlocked before Open, because the Select button is shown for owned vehicles.
    engine::Prefs().SetInt("Taxi4Unlocked", 1);
    Open();
    Browse(4);
    Call("Garage", "VehicleSelectionController.SelectButtonClicked");
    EXPECT_EQ(engine::Prefs().GetInt("CurrentTaxi"), 4);
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_FALSE(Shown("Showroom"));
    EXPECT_TRUE(Shown("ModeSelection"));
    EXPECT_TRUE(Shown("Music/Garage")) << "the garage music goes on into the mode selection";
}

TEST_F(VehicleSelectionControllerTest, BackReturnsToTheMainMenuAndItsMusic) {
    Open();
    Call("Garage", "VehicleSelectionController.BackButtonClicked");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Garage"));
    EXPECT_FALSE(Shown("Showroom"));
    EXPECT_TRUE(Shown("Music/Menu"));
    EXPECT_FALSE(Shown("Music/Garage"));

    Call("MainMenu", "MainMenuController.PlayButtonClicked");  // in again: garage music again
    EXPECT_TRUE(Shown("Music/Garage"));
    EXPECT_FALSE(Shown("Music/Menu"));
}

TEST_F(VehicleSelectionControllerTest, TheShowroomTurnsAndZoomsAfterTheFinger) {
    struct Case {
        const char* what;
        int touches;
        float dx;
        bool moved;
        float startFov;
        float turnAfterLongHold;  // degrees per frame it settles at
        float fovAfterLongHold;
        float fovAfterOneFrame;
    };
    constexpr float dt = 1.0f / 60;
    // The turn aims at five times the finger's movement, so 7 px clamped to 2 gives 10 and -1
    // gives -5. Each frame the view covers dt of the way to its target: from 60 towards 50 that is
    // 10/60, about 0.17 degrees. A drag first cuts a view of 70 to 60, while a released one
    // narrows from 70 itself.
    const Case cases[] = {
        {"no finger: the idle turn", 0, 0, false, 60, 0.05f, 60, 60},
        {"a drag to the right, clamped to 2 px", 1, 7, true, 60, 10, 50, 60 - 10 * dt},
        {"a small drag to the left", 1, -1, true, 60, -5, 50, 60 - 10 * dt},
        {"two fingers count as none", 2, 3, true, 55, 0.05f, 60, 55 + 5 * dt},
        {"a drag starts from a clamped view", 1, 2, true, 70, 10, 50, 60 - 10 * dt},
        {"released, the view widens unclamped", 0, 0, false, 70, 0.05f, 60, 70 - 10 * dt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleSelectionController& garage = Open();
        Camera().fieldOfView = c.startFov;
        // Open has already run a frame of idle turning, so the rate is set back to a known start.
        garage.turnRate = 0;
        garage.SetTouches(c.touches, c.dx, c.moved);
        RunFrames(1);
        EXPECT_NEAR(Camera().fieldOfView, c.fovAfterOneFrame, 1e-3);
        // Ten seconds of frames. The view closes 1/60 of its gap per frame, so 10 degrees shrink
        // to about 0.0004, well within the tolerance; the turn closes 1/12 and settles sooner.
        for (int frame = 0; frame < 600; ++frame) {
            garage.SetTouches(c.touches, c.dx, c.moved);
            RunFrames(1);
        }
        EXPECT_NEAR(garage.turnRate, c.turnAfterLongHold, 1e-3);
        EXPECT_NEAR(Camera().fieldOfView, c.fovAfterLongHold, 1e-2);
    }
}

TEST_F(VehicleSelectionControllerTest, AStillFingerHoldsTheTurnAndTheViewWhileThePivotKeepsTurning) {
    VehicleSelectionController& garage = Open();
    // Five frames bring the turn to only about 3.5 of its 10 degrees, so any further step in the
    // still frame would show.
    for (int frame = 0; frame < 5; ++frame) {
        garage.Drag(2);
        RunFrames(1);
    }
    const float turn = garage.turnRate;
    const float fov = Camera().fieldOfView;
    const float yaw = PivotYaw();
    garage.HoldStill();
    RunFrames(1);
    EXPECT_FLOAT_EQ(garage.turnRate, turn);
    EXPECT_FLOAT_EQ(Camera().fieldOfView, fov);
    EXPECT_NEAR(PivotYaw(), yaw + turn, 1e-3) << "the pivot turns by x degrees each frame";
}

TEST_F(VehicleSelectionControllerTest, TheFingerOnTheScreenTurnsAndZoomsTheShowroom) {
    VehicleSelectionController& garage = Open();
    Camera().fieldOfView = 60;
    garage.turnRate = 0;
    const auto frame = [&] {
        RunFrames(1);
        engine::TouchInput::EndFrame();  // as the window does after each frame
    };
    // The touch state is static, so a finger left over from elsewhere would change the count. The
    // reset at the end does the same for later tests.
    engine::TouchInput::Reset();
    engine::TouchInput::Down(3, {100, 200});
    frame();
    // The limit leaves room for one idle step of about 0.004, while a 2 px drag would already give
    // 10 x 5/60, about 0.83.
    EXPECT_LT(garage.turnRate, 0.01f) << "a finger just down has not moved: no turn yet";
    for (int i = 1; i <= 30; ++i) {
        // Positions are absolute: 102, 104 and so on up to 160, which makes 2 px of movement
        // between frames.
        engine::TouchInput::Move(3, {100.0f + 2 * static_cast<float>(i), 200});
        frame();
    }
    EXPECT_GT(garage.turnRate, 5) << "dragged right 2 px a frame";
    EXPECT_LT(Camera().fieldOfView, 60) << "and zoomed in";
    const float turn = garage.turnRate;
    frame();  // held still
    EXPECT_FLOAT_EQ(garage.turnRate, turn);

    engine::TouchInput::Down(4, {300, 200});  // a second finger: back to the idle turn
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_NEAR(garage.turnRate, 0.05f, 1e-3);
    EXPECT_NEAR(Camera().fieldOfView, 60, 1e-2);
    engine::TouchInput::Reset();
}

TEST_F(VehicleSelectionControllerTest, OneIdleFrameTurnsThePivotByTheLerpedAmount) {
    VehicleSelectionController& garage = Open();
    // Starting from zero makes the single step exact: 0.05 x 5/60 is about 0.0042 degrees, and the
    // pivot turns by this new rate in the same frame.
    garage.turnRate = 0;
    const float yaw = PivotYaw();
    RunFrames(1);
    const float expected = 0.05f * 5.0f / 60.0f;  // lerp(0, 5 x 0.01, 5 x dt)
    EXPECT_NEAR(garage.turnRate, expected, 1e-6);
    EXPECT_NEAR(PivotYaw(), yaw + expected, 1e-4);
}

}  // namespace
