// The level-flow prefabs under assets/prefabs/vehicles and assets/prefabs/world, loaded from the
// game's own asset folder: they build, their references resolve, and the player's taxi drives
// through a level on real physics, from the pick-up to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/event/EventTrace.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/CarHitReporter.h"
#include "game/world/JumpSlowMotion.h"
#include "game/world/RiderController.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::VehicleManagerController;

// A single object without a trailing comma; each scene below puts it first in its list and adds
// the comma itself.
const char* kHubs = R"({"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                                             {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]})";

class FlowPrefabsTest : public support::EngineTest {
protected:
    // Runs after the base SetUp because the copy goes into assetDir_. The scenes name their
    // prefabs by path, so both folders must be in place before LoadScene.
    void SetUp() override {
        support::EngineTest::SetUp();
        for (const char* area : {"vehicles", "world"})
            std::filesystem::copy(std::filesystem::path(CITYCAB_ASSET_DIR) / "prefabs" / area, assetDir_ / "prefabs" / area,
                                  std::filesystem::copy_options::recursive);
    }
    // Matches the whole line, argument included: "UpdateCoinBar 100" does not count an update with
    // another amount.
    int Count(const std::string& line) {
        const auto& lines = EventTrace::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(FlowPrefabsTest, EveryPrefabBuildsWithItsReferencesResolved) {
    // No frames are run after loading, so the checks see the objects as they were built.
    LoadScene("All", std::string(R"({"name": "All", "objects": [)") + kHubs + R"(,
        {"prefab": "prefabs/vehicles/PlayerTaxi.json"},
        {"prefab": "prefabs/vehicles/PoliceCar.json"},
        {"prefab": "prefabs/vehicles/SpyCar.json"},
        {"prefab": "prefabs/vehicles/CriminalCar.json"},
        {"prefab": "prefabs/world/PickupPoint.json", "position": [0, 0, 20]},
        {"prefab": "prefabs/world/DropoffPoint.json", "position": [0, 0, 40]},
        {"prefab": "prefabs/world/FallVolume.json", "position": [0, -20, 0]},
        {"prefab": "prefabs/world/Water.json", "position": [80, 0, 0]},
        {"prefab": "prefabs/world/CrateStack.json", "position": [-30, 0, 0]}]})");
    engine::GameObject* taxi = Current().Find("PlayerTaxi");
    ASSERT_NE(taxi, nullptr);
    EXPECT_FALSE(taxi->ActiveSelf()) << "a template, waiting for the vehicle manager";
    EXPECT_TRUE(taxi->CompareTag("Bike"));
    // Find returns inactive objects too, which is how the parked vehicles can be checked by name.
    for (const char* chase : {"PoliceCar", "SpyCar", "CriminalCar"}) EXPECT_FALSE(Current().Find(chase)->ActiveSelf()) << chase;
    EXPECT_TRUE(Current().Find("Water")->CompareTag("Water"));

    auto* rider = taxi->GetComponent<game::RiderController>();
    ASSERT_NE(rider, nullptr);
    // The size alone would also pass with four unresolved references, so the loop below checks
    // each seat.
    EXPECT_EQ(rider->riderObjects.size(), 4u);
    for (const auto& seat : rider->riderObjects) EXPECT_NE(seat.Get(), nullptr);
    EXPECT_NE(taxi->GetComponent<game::JumpSlowMotion>(), nullptr);
    EXPECT_NE(taxi->GetComponent<game::CarHitReporter>(), nullptr);
    // The braces set each slot to null, so a source that EngineSoundSources does not fill in is
    // caught below.
    platform::CarController::EngineSounds sounds{};
    taxi->GetComponent<platform::CarController>()->EngineSoundSources(sounds);
    for (auto* source : sounds) EXPECT_NE(source, nullptr);
}

TEST_F(FlowPrefabsTest, ThePlayersTaxiDrivesToThePickupParksBoardsTheCustomerAndDeliversForTheWin) {
    // The road is 1 m thick with its centre at y = -0.5, so its surface is at 0, and it runs from
    // z = -20 to 100, which leaves room to stop beyond the drop-off at 60. Passenger number 2 is
    // the figure looked for after boarding.
    LoadScene("Drive", std::string(R"({"name": "Drive", "objects": [)") + kHubs + R"(,
        {"name": "Road", "position": [0, -0.5, 40], "components": [{"type": "BoxCollider", "size": [40, 1, 120]}]},
        {"name": "Camera", "components": [{"type": "FollowCamera"}]},
        {"prefab": "prefabs/vehicles/PlayerTaxi.json"},
        {"name": "VehicleManager", "components": [{"type": "VehicleManagerController", "followCamera": "/Camera",
            "vehicles": ["/PlayerTaxi"], "paintMaterial": "TaxiPaint", "paintTextures": ["taxi_1"]}]},
        {"name": "LevelController", "components": [{"type": "LevelController"}], "children": [
            {"name": "Level_1", "active": false, "components": [{"type": "LevelModel", "isCustomer": true}], "children": [
                {"name": "Start", "position": [0, 0.05, 0]},
                {"name": "Pickups", "children": [{"prefab": "prefabs/world/PickupPoint.json", "position": [0, 0, 25],
                                                  "overrides": {"PointModel": {"numSec": 90},
                                                                "Customer:Passenger": {"passengerNumber": 2}}}]},
                {"name": "Dropoffs", "children": [{"prefab": "prefabs/world/DropoffPoint.json", "position": [0, 0, 60]}]}]}]}]})");
    // The manager needs to have started before its current taxi can be read.
    RunFrames(2);
    // Asks the manager for the taxi, so the test drives the one that is in play.
    engine::GameObject* taxi = VehicleManagerController::current->currentTaxiObject.Get();
    ASSERT_NE(taxi, nullptr);
    auto* car = taxi->GetComponent<platform::CarController>();
    // A steady 5 m/s up the road, braking hard once the taxi is at the spot.
    auto driveTo = [&](float stopAtZ) {
        // Gives up after 20 s at 60 frames a second. At 5 m/s the first leg of 24 m takes about 5
        // s and the second, of about 35 m, about 7 s, plus the time to speed up and stop.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const bool arrived = taxi->GetTransform().Position().z >= stopAtZ;
            // From km/h to m/s: 18 km/h is the 5 m/s aimed at.
            const float speed = car->SpeedKmh() / 3.6f;
            // Throttle is either full or off, which holds the speed around 5 m/s. From the
            // stopping point on there is no throttle and full brake.
            car->SetInput(0, !arrived && speed < 5 ? 1.0f : 0.0f, arrived ? 1.0f : 0.0f);
            RunFrames(1);
            // Asks for exactly zero, so a taxi that still creeps is not taken as parked.
            if (arrived && car->SpeedKmh() == 0) return;
        }
        // FAIL returns from this lambda only; the test goes on with the checks after the call.
        FAIL() << "the taxi never stopped";
    };

    // Braking starts 1 m before the pick-up's centre at z = 25, as the taxi rolls on while it
    // slows. The second leg does the same for the drop-off at 60.
    driveTo(24);
    RunGameSeconds(2.2);  // the fill began as the taxi rolled in
    // The trace is not cleared between the steps, so this and the later counts cover the whole
    // drive, and an event raised twice would fail them.
    EXPECT_EQ(Count("event LevelDelegates.ReachedCustomer"), 1);
    // Boarding goes on after the customer is reached, so the figure is checked only after this
    // further wait.
    RunGameSeconds(2.6);
    EXPECT_TRUE(taxi->Find("Passengers/Passenger_2")->ActiveSelf()) << "the customer's figure sits in the taxi";

    // Sets off from where the taxi parked, with the customer aboard.
    driveTo(59);
    RunGameSeconds(2.2);
    EXPECT_EQ(Count("event LevelDelegates.ReachedDestination"), 1);
    EXPECT_EQ(Count("event GameDelegates.ShowLevelSuccessDialog"), 1);
    EXPECT_EQ(Count("event GameDelegates.UpdateCoinBar 100"), 1);
    EXPECT_TRUE(Current().Find("LevelController")->GetComponent<game::LevelController>()->customerReached);
}

}  // namespace
