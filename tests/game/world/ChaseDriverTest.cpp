#include "game/world/ChaseDriver.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/ChaseRoute.h"
#include "platform/path/PathMover.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ChaseRoute;
using game::VehicleManagerController;

// One chase level: a route due north from the chase start (0, 0, 0) over 100 m and then east,
// driven at 36 km/h (10 m/s). The vehicle manager is disabled: the test hands it the level and
// the taxi, then lets it place the chase car as it does when the customer is aboard.
const char* kChaseScene = R"({"name": "Chase", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"name": "VehicleManager", "components": [{"type": "VehicleManagerController", "enabled": false,
        "vehicles": ["/Taxi", null, null, null, null, "/ChaseCar"]}]},
    {"name": "Level", "children": [
        {"name": "Start"}, {"name": "Pickups"}, {"name": "Dropoffs"},
        {"name": "ChaseStart", "position": [0, 0, 0]},
        {"name": "ChaseRoute", "components": [{"type": "ChaseRoute", "speedKmh": 36}],
         "children": [{"name": "WP_0", "position": [0, 0, 0]}, {"name": "WP_1", "position": [0, 0, 100]},
                      {"name": "WP_2", "position": [100, 0, 100]}]}]},
    {"name": "EmptyLevel", "children": [{"name": "Start"}, {"name": "Pickups"}, {"name": "Dropoffs"},
                                        {"name": "ChaseStart", "position": [5, 0, 5]}]},
    {"name": "ChaseCar", "active": false, "position": [50, 0, -50], "components": [
        {"type": "PathMover", "speed": 1, "loop": false, "moveOnStart": false}, {"type": "ChaseDriver"}]},
    {"name": "Taxi", "position": [200, 0, -200]}
]})";

class ChaseDriverTest : public support::EngineTest {
protected:
    void Open(const char* level = "Level") {
        LoadScene("Chase", kChaseScene);
        RunFrames(2);
        manager_ = VehicleManagerController::current.Get();
        manager_->currentLevel.Reset(Current().Find(level));
        manager_->currentTaxiObject.Reset(Current().Find("Taxi"));
    }
    ChaseRoute& Route() { return *Current().Find("Level/ChaseRoute")->GetComponent<ChaseRoute>(); }
    GameObject& Car() { return *Current().Find("ChaseCar"); }
    platform::PathMover& Mover() { return *Car().GetComponent<platform::PathMover>(); }
    Vec3 CarAt() { return Car().GetTransform().Position(); }
    void Place() { manager_->InstantiateChaseVehicle(&Car()); }
    void PutTaxi(const Vec3& at) { Current().Find("Taxi")->GetTransform().SetPosition(at); }
    void Hit() { game::VehicleDelegates::Instance()->CarHit.Raise(); }

    VehicleManagerController* manager_ = nullptr;
};

TEST_F(ChaseDriverTest, APlacedChaseCarDrivesItsLevelsRouteAndStopsWhenHidden) {
    Open();
    Place();
    EXPECT_TRUE(Mover().IsMoving());
    RunGameSeconds(3);
    // 10 m/s up the first leg, facing north; not the mover's own 1 m/s.
    EXPECT_NEAR(CarAt().z, 30, 1.5);
    EXPECT_NEAR(CarAt().x, 0, 1e-3);
    EXPECT_GT(Car().GetTransform().Forward().z, 0.99f);
    RunGameSeconds(9);
    EXPECT_EQ(Mover().LastReachedWaypoint(), 1);
    EXPECT_GT(CarAt().x, 5);

    Car().SetActive(false);
    EXPECT_FALSE(Mover().IsMoving());
    // Shown again (the next placing): from the chase start, not from where it was hidden.
    Place();
    EXPECT_TRUE(Mover().IsMoving());
    EXPECT_NEAR((CarAt() - Vec3{0, 0, 0}).Length(), 0, 1e-3);
}

TEST_F(ChaseDriverTest, ALevelWithoutARouteLeavesTheChaseCarStandingAtTheChaseStart) {
    Open("EmptyLevel");
    Place();
    RunGameSeconds(2);
    EXPECT_FALSE(Mover().IsMoving());
    EXPECT_NEAR((CarAt() - Vec3{5, 0, 5}).Length(), 0, 1e-3);
}

// A tailing car waits while the taxi is close ahead of it, and only then.
TEST_F(ChaseDriverTest, ATailingCarWaitsWhileTheTaxiIsCloseAheadOfIt) {
    struct Case {
        const char* what;
        Vec3 taxi;  // relative to the chase car once it has driven 2 s (at z = 20)
        bool waits;
    };
    const Case cases[] = {
        {"10 m ahead", {0, 0, 10}, true},
        {"19 m ahead, off to the side", {5, 0, 18}, true},
        {"30 m ahead", {0, 0, 30}, false},
        {"10 m behind", {0, 0, -10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Route().keepGap = 20;
        Place();
        RunGameSeconds(2);
        const Vec3 from = CarAt();
        PutTaxi(from + c.taxi);
        RunGameSeconds(2);
        EXPECT_EQ(CarAt().z - from.z < 1, c.waits) << "moved " << CarAt().z - from.z << " m";
    }
}

TEST_F(ChaseDriverTest, ATailingCarDrivesOnOnceTheTaxiPullsAway) {
    Open();
    Route().keepGap = 20;
    Place();
    PutTaxi({0, 0, 12});
    RunGameSeconds(2);
    EXPECT_NEAR(CarAt().z, 0, 1);
    // Just past the gap is not enough (it would stop and go every frame); well past it is.
    PutTaxi({0, 0, 22});
    RunGameSeconds(1);
    EXPECT_NEAR(CarAt().z, 0, 1);
    PutTaxi({0, 0, 40});
    RunGameSeconds(1);
    EXPECT_NEAR(CarAt().z, 10, 1.5);
}

TEST_F(ChaseDriverTest, AHitStunsACarWhoseRouteSaysSoAndNoOther) {
    struct Case {
        float stunSeconds;
        float metresIn1Second;  // after the hit
        float metresIn2Seconds;
    };
    const Case cases[] = {{1.5f, 0, 5}, {0, 10, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stun " << c.stunSeconds << " s");
        Open();
        Route().stunSeconds = c.stunSeconds;
        Place();
        RunGameSeconds(1);
        const float hitAt = CarAt().z;
        Hit();
        RunGameSeconds(1);
        EXPECT_NEAR(CarAt().z - hitAt, c.metresIn1Second, 1);
        RunGameSeconds(1);
        EXPECT_NEAR(CarAt().z - hitAt, c.metresIn2Seconds, 1);
    }
}

TEST_F(ChaseDriverTest, AHiddenCarIgnoresHits) {
    Open();
    Route().stunSeconds = 1.5f;
    Place();
    Car().SetActive(false);
    Hit();
    Place();
    RunGameSeconds(1);
    EXPECT_NEAR(CarAt().z, 10, 1);
}

}  // namespace
