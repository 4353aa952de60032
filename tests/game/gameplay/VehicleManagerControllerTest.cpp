/*
 * Checks how the vehicle manager puts the player's taxi and a chase vehicle into a level and how
 * it keeps count of hits. Each test saves preferences, loads a scene built from a few level flags,
 * runs one frame and then raises level or vehicle events by hand, as the rest of the game would.
 * The manager copies an inactive template to the level's start point and hands the copy to the
 * camera and the dashboard. Later events place the chase vehicle, steer the guide arrow and turn
 * hits into a "busted" or "caught" end. The outcome is read from the scene, the event trace and
 * the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MaterialLibrary.h"
#include "game/core/LevelDelegates.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/VehicleManagerController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::VehicleManagerController;
using Lines = std::vector<std::string>;

// The switches by which the tests vary the scene's single level. With all of them false it is a
// plain customer level without a chase, and tests set just the ones they need with designated
// initializers.
struct LevelFlags {
    bool isCop = false;
    bool isSpy = false;
    bool isCriminal = false;
    bool customerAlreadyIn = false;
};

// A level whose start point faces east at (5, 0, 7) and whose chase starts at (-3, 0, 20) facing
// south; the taxi template waits inactive with two passenger seats, the chase vehicles too. The
// vehicle manager comes first in the file, so it starts before the level controller and then
// hears LevelIsSet as well.
std::string ManagerScene(const LevelFlags& f) {
    // JSON wants the words true and false, so the flags are spelled out before they are joined
    // into the text.
    auto flag = [](bool b) { return b ? "true" : "false"; };
    // In vehicles, entry 0 is the taxi template, entries 1 to 3 are null and entries 4, 5 and 6
    // are the criminal, the police car and the spy. The places matter, because the manager finds
    // each vehicle by its entry.
    return std::string(R"({"name": "Vehicles", "objects": [
        {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                             {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
        {"name": "CameraRig", "components": [{"type": "FollowCamera"}]},
        {"name": "Gauges", "components": [{"type": "Dashboard"}]},
        {"name": "Arrow"},
        {"name": "EndCam", "tag": "endCam"},
        {"name": "TaxiTemplate", "tag": "Bike", "active": false,
         "components": [{"type": "CarController"}, {"type": "RiderController", "riderObjects": ["Seats/Seat_0", "Seats/Seat_1"]}],
         "children": [{"name": "Seats", "children": [{"name": "Seat_0", "active": false}, {"name": "Seat_1", "active": false}]}]},
        {"name": "Police", "active": false},
        {"name": "Criminal", "active": false},
        {"name": "Spy", "active": false},
        {"name": "VehicleManager", "components": [{"type": "VehicleManagerController", "followCamera": "/CameraRig",
            "dashboardInputs": "/Gauges", "arrow": "/Arrow", "paintMaterial": "TaxiPaint",
            "vehicles": ["/TaxiTemplate", null, null, null, "/Criminal", "/Police", "/Spy"],
            "paintTextures": ["taxi_1", "taxi_2", "taxi_3", "taxi_4", "taxi_5", "taxi_6"]}]},
        {"name": "LevelController", "components": [{"type": "LevelController"}], "children": [
            {"name": "Level_1", "active": false, "components": [{"type": "LevelModel", "isCustomer": true, "isCop": )") +
           flag(f.isCop) + R"(, "isSpy": )" + flag(f.isSpy) + R"(, "isCriminal": )" + flag(f.isCriminal) +
           R"(, "customerAlreadyIn": )" + flag(f.customerAlreadyIn) + R"(, "customerId": 1}],
             "children": [
                {"name": "Start", "position": [5, 0, 7], "rotation": [0, 90, 0]},
                {"name": "Pickups", "children": [{"name": "Pickup_0", "components": [{"type": "PointModel", "numSec": 30}]}]},
                {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}]},
                {"name": "ChaseStart", "position": [-3, 0, 20], "rotation": [0, 180, 0]}]}]}
    ]})";
}

// Compares each axis with a small tolerance, since a direction turned by 90 or 180 degrees in
// float arithmetic does not come out as exact zeros and ones.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class VehicleManagerControllerTest : public support::EngineTest {
protected:
    // Empties the material library first, so paint set by an earlier Open cannot pass for paint
    // set by this one. The manager is returned through its static current pointer, which it has
    // set by the end of the first frame.
    VehicleManagerController& Open(const LevelFlags& flags = {}) {
        engine::MaterialLibrary::Clear();
        LoadScene("Vehicles", ManagerScene(flags));
        RunFrames(1);
        return *VehicleManagerController::current;
    }
    engine::GameObject* Object(const std::string& path) { return Current().Find(path); }
    // Counts whole lines since the last EventTrace::Clear. Arguments are part of the line, so the
    // same event with another argument is not counted.
    int CountOf(const std::string& line) {
        const Lines& lines = EventTrace::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(VehicleManagerControllerTest, SpawnsOneCopyOfTheTemplateAtTheStartAndHandsItToCameraAndDashboard) {
    engine::Prefs().SetInt("CurrentTaxi", 3);
    VehicleManagerController& manager = Open();

    engine::GameObject* taxi = manager.currentTaxiObject.Get();
    ASSERT_NE(taxi, nullptr);
    // The player drives a copy. The template must stay inactive and unmoved.
    EXPECT_NE(taxi, Object("TaxiTemplate"));
    EXPECT_TRUE(taxi->ActiveInHierarchy());
    EXPECT_FALSE(Object("TaxiTemplate")->ActiveSelf()) << "the template stays put";
    ExpectNear(taxi->GetTransform().Position(), {5, 0, 7});
    // The start point is turned 90 degrees about the vertical axis, which takes forward from (0,
    // 0, 1) to (1, 0, 0), that is east.
    ExpectNear(taxi->GetTransform().Forward(), {1, 0, 0});
    EXPECT_EQ(manager.spawnPosition.Get(), Object("LevelController/Level_1/Start"));

    auto* car = taxi->GetComponent<platform::CarController>();
    EXPECT_EQ(Object("CameraRig")->GetComponent<platform::FollowCamera>()->Target(), car);
    EXPECT_EQ(Object("Gauges")->GetComponent<platform::Dashboard>()->Vehicle(), car);
    // CurrentTaxi counts from one, so 3 selects the texture at index 2. The vehicle is still a
    // copy of entry 0; the number changes its paint.
    EXPECT_EQ(engine::MaterialLibrary::Shared("TaxiPaint")->mainTexture, "taxi_3");
    // The trace has not been cleared since the scene was loaded, so this count covers the
    // manager's own start and the later LevelIsSet together.
    EXPECT_EQ(CountOf("event VehicleDelegates.VehicleIsSet TaxiTemplate"), 1);
    EXPECT_EQ(manager.endCamera.Get(), Object("EndCam"));
    EXPECT_FALSE(Object("EndCam")->ActiveSelf());
    EXPECT_TRUE(manager.isVehicleSet);

    // The level controller's LevelIsSet ran InitVehicle a second time: still one vehicle.
    std::vector<platform::CarController*> cars;
    // The search leaves out inactive objects, so the template is not counted and a single result
    // means a single copy.
    Current().FindAllActive(cars);
    EXPECT_EQ(cars.size(), 1u);
    EXPECT_EQ(manager.levelModel.Get(), Object("LevelController/Level_1")->GetComponent<game::LevelModel>());
}

TEST_F(VehicleManagerControllerTest, TheChallengeModeSitsTheCameraCloserBehindTheVehicle) {
    struct Case {
        int mode;
        float height, distance;
    };
    // The city case compares with an untouched camera instead of fixed numbers, so it states that
    // mode 0 leaves the camera's defaults alone and keeps holding if those defaults change.
    const platform::FollowCamera defaults;
    for (Case c : {Case{0, defaults.height, defaults.distance}, Case{1, 1.3f, 1.7f}}) {
        SCOPED_TRACE(c.mode);
        engine::Prefs().SetInt("ModeSelection", c.mode);
        Open();
        const auto* camera = Object("CameraRig")->GetComponent<platform::FollowCamera>();
        EXPECT_FLOAT_EQ(camera->height, c.height);
        EXPECT_FLOAT_EQ(camera->distance, c.distance);
        EXPECT_NE(VehicleManagerController::current->currentTaxiObject.Get(), nullptr);
    }
}

// 9 is brought down to 6, the highest vehicle, and the paint follows the limited number: taxi_6 is
// the last of six textures, and an unlimited 9 would index past the end of the list.
TEST_F(VehicleManagerControllerTest, AVehicleNumberOutOfRangeIsClampedToAVehicleThatExists) {
    engine::Prefs().SetInt("CurrentTaxi", 9);
    VehicleManagerController& manager = Open();
    EXPECT_EQ(manager.currentTaxi, 6);
    EXPECT_EQ(engine::MaterialLibrary::Shared("TaxiPaint")->mainTexture, "taxi_6");
}

// The level's customerId is 1, which selects Seat_1 and not the first seat, so rider ids count
// from zero. Seat_0 has to stay hidden, or two passengers would sit in the taxi.
TEST_F(VehicleManagerControllerTest, ACustomerAlreadyAboardSitsInTheTaxiFromTheStart) {
    VehicleManagerController& manager = Open({.customerAlreadyIn = true});
    EXPECT_TRUE(manager.currentTaxiObject->Find("Seats/Seat_1")->ActiveSelf());
    EXPECT_FALSE(manager.currentTaxiObject->Find("Seats/Seat_0")->ActiveSelf());
}

TEST_F(VehicleManagerControllerTest, TheChaseVehicleIsPlacedAtTheChaseStartOnceTheCustomerIsReached) {
    struct Case {
        LevelFlags flags;
        const char* placed;  // null: none
    };
    // The fourth case sets two flags at once and expects the spy, so the spy flag wins over the
    // criminal flag. The last one has no flag and expects all three vehicles to stay hidden.
    const Case cases[] = {
        {{.isCop = true}, "Police"},
        {{.isSpy = true}, "Spy"},
        {{.isCriminal = true}, "Criminal"},
        {{.isSpy = true, .isCriminal = true}, "Spy"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed ? c.placed : "no chase");
        VehicleManagerController& manager = Open(c.flags);
        // Nothing is placed by the start alone; the chase waits for the customer to be reached.
        EXPECT_FALSE(Object("Police")->ActiveSelf());
        game::LevelDelegates::Instance()->ReachedCustomer.Raise();

        EXPECT_EQ(manager.isCustomerInTaxi, true);
        for (const char* name : {"Police", "Criminal", "Spy"}) {
            // Builds a std::string for the comparison, because == on two const char pointers would
            // compare addresses and not text.
            const bool placed = c.placed && std::string(name) == c.placed;
            EXPECT_EQ(Object(name)->ActiveSelf(), placed) << name;
            if (!placed) continue;
            EXPECT_EQ(manager.otherVehicleGO.Get(), Object(name));
            ExpectNear(Object(name)->GetTransform().Position(), {-3, 0, 20});
            // The chase start is turned by 180 degrees, so forward (0, 0, 1) becomes (0, 0, -1),
            // which is south.
            ExpectNear(Object(name)->GetTransform().Forward(), {0, 0, -1});
        }
    }
}

TEST_F(VehicleManagerControllerTest, TheArrowGuidesWhileTheDestinationIsOffScreenAndGoesAfterACriminalsPickup) {
    Open({.isCriminal = true});
    auto& vehicles = *game::VehicleDelegates::Instance();
    // The arrow does the opposite of the flag: a destination in view needs no arrow, one out of
    // view brings it back.
    vehicles.DestinationVisible.Raise(true);
    EXPECT_FALSE(Object("Arrow")->ActiveSelf());
    vehicles.DestinationVisible.Raise(false);
    EXPECT_TRUE(Object("Arrow")->ActiveSelf());

    game::LevelDelegates::Instance()->ReachedCustomer.Raise();
    // The two runs end 0.9 s and 1.1 s after the pick-up, one on each side of the 1 s delay, with
    // enough room that frame rounding cannot move either across it.
    RunGameSeconds(0.9);
    EXPECT_TRUE(Object("Arrow")->ActiveSelf());
    RunGameSeconds(0.2);
    EXPECT_FALSE(Object("Arrow")->ActiveSelf()) << "hidden 1 s of game time after the pick-up";
}

TEST_F(VehicleManagerControllerTest, HitsBustTheVehicleAtItsStrengthAndFiveHitsCatchAPoliceCar) {
    struct Case {
        const char* what;
        int taxi;
        int strength;  // 0: no saved entry
        bool cop;
        int firstHit;  // the hit that first raises the time-up
        const char* reason;
    };
    // The limit is the saved strength of the selected vehicle, or 5 when none is saved. The second
    // case uses vehicle 6 so that the strength saved for vehicle 3 plays no part. In the police
    // chase the strength of 12 lies well above five, so what ends the level there is the catch and
    // not the damage.
    const Case cases[] = {
        {"vehicle 3, strength 10", 3, 10, false, 10, "busted"},
        {"vehicle 6, no strength saved", 6, 0, false, 5, "busted"},
        {"police chase, strength 12", 4, 12, true, 5, "caught"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs().SetInt("CurrentTaxi", c.taxi);
        // The key carries the vehicle number in its middle, for example Taxi3Strength.
        if (c.strength) engine::Prefs().SetInt("Taxi" + std::to_string(c.taxi) + "Strength", c.strength);
        Open({.isCop = c.cop});
        const std::string timeUp = std::string("event LevelDelegates.TimerOver \"") + c.reason + "\"";
        auto& vehicles = *game::VehicleDelegates::Instance();
        // Goes one hit past the limit to show that the end is raised again on the next hit and
        // that the counter does not stop. With strength 10 the hits run from 1 to 11, and the last
        // two raise it.
        for (int hit = 1; hit <= c.firstHit + 1; ++hit) {
            EventTrace::Clear();
            vehicles.CarHit.Raise();
            // In a police chase both events are raised in one round, yet the damage bar moves one
            // step and the final count is 6 after six rounds, so just one of the two is counted.
            if (c.cop) vehicles.ChaseCarHit.Raise();  // the getaway car rams
            EXPECT_EQ(CountOf("event GameDelegates.InitDamageBar"), 1) << "hit " << hit;
            EXPECT_EQ(CountOf(timeUp), hit >= c.firstHit ? 1 : 0) << "hit " << hit;
        }
        EXPECT_EQ(VehicleManagerController::current->carHitCount, c.firstHit + 1);
        // The level controller's customerReached doubles as the sign of a win here: "caught" sets
        // it, "busted" leaves it false.
        const bool won = Current().Find("LevelController")->GetComponent<game::LevelController>()->customerReached;
        EXPECT_EQ(won, c.cop) << "caught wins a police chase, busted loses the level";
    }

    // Bumps into traffic neither catch the getaway car nor bust the police car.
    Open({.isCop = true});
    EventTrace::Clear();
    // Eight bumps are more than the five that would end the chase if traffic counted as the
    // getaway car.
    for (int hit = 0; hit < 8; ++hit) game::VehicleDelegates::Instance()->CarHit.Raise();
    EXPECT_EQ(CountOf("event LevelDelegates.TimerOver \"caught\""), 0);
    EXPECT_EQ(CountOf("event LevelDelegates.TimerOver \"busted\""), 0);
}

TEST_F(VehicleManagerControllerTest, ResetBikeRightsThePlayersVehicle) {
    VehicleManagerController& manager = Open();
    engine::Transform& taxi = manager.currentTaxiObject->GetTransform();
    // Rolls the taxi by 170 degrees, almost onto its roof, and keeps its eastward heading.
    taxi.SetEulerAngles({0, 90, 170});
    std::string error;
    ASSERT_TRUE(engine::MethodRegistry::Invoke(manager, "VehicleManagerController.ResetVehicleToStart", "", error)) << error;
    // An up vector with y above 0.999 is less than 3 degrees away from upright.
    EXPECT_GT(taxi.Up().y, 0.999f);
    // The start point lies at height 0 and no frame has run since, so the height is the reset lift
    // alone, before gravity can pull the car down.
    EXPECT_NEAR(taxi.Position().y, platform::CarController::kResetLift, 1e-4f);
}

TEST_F(VehicleManagerControllerTest, WithoutTheTemplateOrTheTexturesItSaysWhatIsMissing) {
    engine::MaterialLibrary::Clear();
    std::string scene = ManagerScene({});
    // 21 is the length of the replaced text, the quoted path, the comma, the space and the first
    // null. Two nulls take its place, so the list keeps seven entries and the chase vehicles keep
    // theirs.
    scene.replace(scene.find(R"("/TaxiTemplate", null)"), 21, "null, null");
    const std::string paint = R"("paintMaterial": "TaxiPaint",)";
    // The removed text includes its comma, so the remaining object is still valid JSON.
    scene.replace(scene.find(paint), paint.size(), "");
    LoadScene("Vehicles", scene);
    // The second frame and the LevelIsSet event give the manager more chances to fail in the same
    // way, and still each problem must be logged just once.
    RunFrames(2);
    EXPECT_EQ(VehicleManagerController::current->currentTaxiObject.Get(), nullptr);
    EXPECT_EQ(engine::DebugLog::Count("no vehicle in entry 0 of vehicles", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::DebugLog::Count("no paintMaterial material named", engine::LogLevel::Error), 1u);
    VehicleManagerController::current->ResetVehicleToStart();  // nothing to reset, and no crash
}

}  // namespace
