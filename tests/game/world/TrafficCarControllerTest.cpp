/*
 * Checks how a traffic car drives, stops and waits, first with trigger calls made by hand and then
 * with contacts found by the physics. The car carries a mover that follows a path, a controller
 * that turns the wheels and makes stops of its own, and two listeners that react to what enters or
 * leaves its volume. Two states are watched side by side: isDriving, which a stop or a traffic car
 * in the way clears, and the mover's pause, which waiting for the player sets as well. OpenLoop
 * and Open build the scene and run one frame before a test changes the controller.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/event/EventTrace.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/CharacterManagerController.h"
#include "game/world/TrafficCarController.h"
#include "game/world/TrafficTrigger.h"
#include "platform/path/PathMover.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

using game::CharacterManagerController;
using game::TrafficCarController;
using game::TrafficTrigger;
using platform::PathMover;

// Reads the whole file into a string. A file that cannot be opened gives an empty string rather
// than an error, so a wrong path shows up later, when the prefab is used.
std::string RealAsset(const std::string& relative) {
    std::ifstream in(std::string(CITYCAB_ASSET_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TrafficTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The prefab under test is the game's own, copied into the test's assets, so a change to
        // its components or values is felt here.
        WriteAsset("prefabs/traffic/TrafficCar.json", RealAsset("prefabs/traffic/TrafficCar.json"));
    }

    // One traffic car on a square loop of five waypoints (10 m sides, 40 m a lap), held back so
    // the test can choose its stop waypoint, and four lone colliders far off to touch it with.
    void OpenLoop() {
        // The colliders stand hundreds of metres from the loop, so physics makes no contact with
        // them and the tests hand them to the trigger callbacks themselves. With moveOnStart false
        // the car waits for StartMove, which leaves time to set the stop waypoint.
        LoadScene("Loop", R"({"name": "Loop", "objects": [
            {"name": "Loop", "children": [
                {"name": "WP_0", "position": [0, 0, 0]}, {"name": "WP_1", "position": [0, 0, 10]},
                {"name": "WP_2", "position": [10, 0, 10]}, {"name": "WP_3", "position": [10, 0, 5]},
                {"name": "WP_4", "position": [10, 0, 0]}]},
            {"name": "Car", "prefab": "prefabs/traffic/TrafficCar.json",
             "overrides": {"PathMover": {"path": "/Loop", "speed": 20, "moveOnStart": false}}},
            {"name": "Player", "tag": "Bike", "position": [500, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "OtherCar", "tag": "Traffic", "position": [600, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "OtherCarsVolume", "tag": "Traffic", "position": [700, 0, 0],
             "components": [{"type": "BoxCollider", "isTrigger": true}]},
            {"name": "Lamppost", "position": [800, 0, 0], "components": [{"type": "BoxCollider"}]}
        ]})");
        // The controller draws its own stop point at start, so a test that wants another one must
        // write it after this frame.
        RunFrames(1);
        engine::GameObject* car = Current().Find("Car");
        controller = car->GetComponent<TrafficCarController>();
        mover = car->GetComponent<PathMover>();
        trigger = car->GetComponent<TrafficTrigger>();
        manager = car->GetComponent<CharacterManagerController>();
        horn = Current().Find("Car/Horn")->GetComponent<engine::AudioSource>();
    }
    engine::Collider* ColliderOf(const char* name) { return Current().Find(name)->GetComponent<engine::Collider>(); }
    bool IndicatorShown() { return Current().Find("Car/Indicator")->ActiveSelf(); }

    // Borrowed from the loaded scene, which owns them. They are null until OpenLoop runs, and each
    // call to it points them at the new car.
    TrafficCarController* controller = nullptr;
    PathMover* mover = nullptr;
    TrafficTrigger* trigger = nullptr;
    CharacterManagerController* manager = nullptr;
    engine::AudioSource* horn = nullptr;
};

// With stop waypoint 3 the car stops at 3 on lap 1, at 2 on lap 2, at 1 on lap 3 and at 0 on lap
// 4, and then drives on without stopping.
TEST_F(TrafficTest, StopsOncePerLapEachLapOneWaypointEarlierFor3Seconds) {
    struct Case {
        int point;
        std::vector<std::pair<int, int>> stops;  // (lap, waypoint)
    };
    const Case cases[] = {
        {3, {{1, 3}, {2, 2}, {3, 1}, {4, 0}}},
        {0, {{1, 0}}},  // at once, and never again
        {5, {}},        // the loop has no waypoint 5: the stop is never reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        OpenLoop();
        controller->point = c.point;
        mover->StartMove();
        std::vector<std::pair<int, int>> stops;
        // Read after StartMove, so that standing on waypoint 0 at the outset is not taken for a
        // finished lap.
        int lap = 1, last = mover->LastReachedWaypoint(), stoppedFrames = 0;
        // 2400 frames are 40 s. A lap takes about 2 s at 20 m/s, so even with four stops of 3 s
        // some 28 s of driving remain, about 14 laps, well over the 8 demanded below.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // Taken before the frame runs, so that a stop is recorded once, on the frame where
            // driving turns into standing, and not again on its other frames.
            const bool wasDriving = controller->isDriving;
            RunFrames(1);
            // Counts the arrival at waypoint 0, not the frames spent there. It comes before the
            // stop is recorded, so a stop at waypoint 0 belongs to the lap that begins there: the
            // fourth stop of the first case is (4, 0), not (3, 0).
            if (mover->LastReachedWaypoint() == 0 && last != 0) ++lap;
            last = mover->LastReachedWaypoint();
            if (wasDriving && !controller->isDriving) stops.push_back({lap, last});
            if (!controller->isDriving) ++stoppedFrames;
        }
        EXPECT_EQ(stops, c.stops);
        // At 60 frames a second one stop is 180 frames, so the four stops of the first case add up
        // to 720.
        EXPECT_EQ(stoppedFrames, static_cast<int>(c.stops.size()) * 180) << "3 s of game time each";
        EXPECT_GE(lap, 8) << "and it drives on, lap after lap";
    }
}

TEST_F(TrafficTest, WheelsTurnAFixedStepPerDrivingFrameAndRestDuringAStop) {
    OpenLoop();
    // No waypoint has index -1, so the car makes no stop of its own during the test.
    controller->point = -1;
    mover->StartMove();
    const int before = controller->counter;
    RunFrames(12);
    // The counter grows by 5 a frame, so 12 driving frames add 60.
    EXPECT_EQ(controller->counter, before + 12 * 5);
    // The angle is the counter's full value, not its growth since the test began, because the
    // wheel rotation is set from the counter as a whole.
    const engine::Quat spin = engine::Quat::Euler(static_cast<float>(controller->counter), 0, 0);
    for (const char* tyre : {"Car/Tyre_FL", "Car/Tyre_FR", "Car/Tyre_RL", "Car/Tyre_RR"})
        EXPECT_LT(engine::AngleBetween(Current().Find(tyre)->GetTransform().LocalRotation(), spin), 0.01f) << tyre;
    controller->StopRandom();
    const int stopped = controller->counter;
    // 60 frames are 1 s, well inside the 3 s stop. A wait of more than 180 frames would see the
    // car drive off and the counter move again.
    RunFrames(60);
    EXPECT_EQ(controller->counter, stopped);
}

TEST_F(TrafficTest, ThePlayerInsideTheVolumeHoldsTheCarWithOneHornWhileTheWheelsTurn) {
    OpenLoop();
    controller->point = -1;
    mover->StartMove();
    engine::Collider* player = ColliderOf("Player");

    // Only TrafficTrigger is called here, so the results are its own, without
    // CharacterManagerController's part.
    trigger->OnTriggerEnter(player);
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_TRUE(horn->IsPlaying());
    EXPECT_TRUE(controller->isDriving) << "waiting for the player is not a stop of the car's own";
    const int counter = controller->counter;
    RunFrames(30);
    EXPECT_GT(controller->counter, counter) << "the wheels keep turning";
    // Half a second into the sound. A restart would put the position back to the beginning, below
    // this value.
    const float hornAt = horn->PlaybackPosition();
    trigger->OnTriggerEnter(player);
    EXPECT_GE(horn->PlaybackPosition(), hornAt) << "a horn already sounding is not started again";

    trigger->OnTriggerExit(player);
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_TRUE(horn->IsPlaying()) << "not stopped on the way out";

    // This listener leaves other traffic alone; blocking on a car ahead comes from the other
    // listener, as the next test shows.
    trigger->OnTriggerEnter(ColliderOf("OtherCar"));
    EXPECT_FALSE(mover->IsPaused()) << "only the player's vehicle makes it wait";
}

TEST_F(TrafficTest, AnotherTrafficCarBlocksAndTheIndicatorShowsWhileAnythingIsInside) {
    OpenLoop();
    controller->point = -1;
    mover->StartMove();
    struct Step {
        bool enter;
        const char* who;
        bool driving, paused, indicator;
    };
    // The rows run in order on one scene, so each starts from the state the row before left
    // behind. A traffic car clears isDriving and pauses the mover, while the player pauses the
    // mover and leaves isDriving set.
    const Step steps[] = {
        {true, "OtherCar", false, true, true},   // blocked
        {false, "OtherCar", true, false, true},  // drives on; the indicator stays
        {true, "Lamppost", true, false, true},
        {false, "Lamppost", true, false, false},  // anything else leaving hides it
        {true, "OtherCarsVolume", true, false, false},  // our body in another car's volume: theirs to handle
        {true, "Player", true, true, true},
        {false, "Player", true, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.enter ? "enter " : "exit ") + s.who);
        engine::Collider* other = ColliderOf(s.who);
        // Both listeners sit on the car and get the same callback, so the expected values are
        // their combined result.
        for (engine::Component* c : {static_cast<engine::Component*>(trigger), static_cast<engine::Component*>(manager)})
            s.enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        EXPECT_EQ(controller->isDriving, s.driving);
        EXPECT_EQ(mover->IsPaused(), s.paused);
        EXPECT_EQ(IndicatorShown(), s.indicator);
    }
}

TEST_F(TrafficTest, AnyResumeTakesEffectAtOnceWhateverStoppedTheCar) {
    OpenLoop();
    controller->point = -1;
    mover->StartMove();
    // No frame runs between the stop and the player's exit, so the 3 s stop has barely begun when
    // the mover is resumed.
    controller->StopRandom();
    trigger->OnTriggerEnter(ColliderOf("Player"));
    trigger->OnTriggerExit(ColliderOf("Player"));
    EXPECT_FALSE(mover->IsPaused()) << "the player leaving resumes a car in its random stop";
    // Just past the 3 s of the stop, whose end sets isDriving again.
    RunGameSeconds(3.1);
    EXPECT_TRUE(controller->isDriving);
}

TEST_F(TrafficTest, TheStopWaypointIsTheSameInEveryRunAndDiffersBetweenCars) {
    std::set<int> seen;
    // Two cars may draw the same waypoint; what is asked is a spread of at least 10 different ones
    // over 40 paths.
    for (int i = 0; i < 40; ++i) {
        const int p = TrafficCarController::DrawStopPoint("/Traffic/Car_" + std::to_string(i));
        EXPECT_GE(p, 0);
        EXPECT_LT(p, TrafficCarController::kStopPointCount);
        seen.insert(p);
    }
    EXPECT_GE(seen.size(), 10u) << "cars of one scene stop at different waypoints";
    // Pinned: headless runs and scenario scripts rely on a car stopping where it always does.
    EXPECT_EQ(TrafficCarController::DrawStopPoint("/Traffic/Car_0"), 5);
    EXPECT_EQ(TrafficCarController::DrawStopPoint("/Traffic/Car_1"), 1);
    OpenLoop();
    // The draw depends on the object's path in the scene, so renaming or reparenting a car can
    // change where it stops.
    EXPECT_EQ(controller->point, TrafficCarController::DrawStopPoint("/Car")) << "drawn at start from the car's path";
}

// The real thing: prefab cars moved by their movers, Bullet finding the contacts.
class TrafficPhysicsTest : public TrafficTest {
protected:
    // The text is pasted in after a comma as the last entries of the object list, so it must hold
    // at least one object and no trailing comma. Both lanes run along z at x = 0, one starting 20
    // m further on, so the cars share a line.
    void Open(const std::string& objects) {
        LoadScene("Lane", R"({"name": "Lane", "objects": [
            {"name": "LaneAhead", "children": [{"name": "A", "position": [0, 0, 20]}, {"name": "B", "position": [0, 0, 400]}]},
            {"name": "LaneBehind", "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 400]}]},
            {"name": "Behind", "prefab": "prefabs/traffic/TrafficCar.json",
             "overrides": {"PathMover": {"path": "/LaneBehind", "speed": 8, "loop": false}}},
            )" + objects + "]}");
        RunFrames(1);
        // The car named Ahead is optional, as in the test with the player's vehicle, hence the
        // null check.
        for (const char* car : {"Ahead", "Behind"})
            if (auto* c = Current().Find(car)) c->GetComponent<TrafficCarController>()->point = -1;  // no random stops
    }
    // These helpers look the object up by name on each call and dereference the result, so the
    // name must exist in the scene.
    TrafficCarController& Car(const char* name) { return *Current().Find(name)->GetComponent<TrafficCarController>(); }
    PathMover& Mover(const char* name) { return *Current().Find(name)->GetComponent<PathMover>(); }
    float Z(const char* name) { return Current().Find(name)->GetTransform().Position().z; }
};

// The car ahead also hears of the one behind (its body is inside that car's volume) and must not
// take it for a car in its own way, or both would wait for ever.
TEST_F(TrafficPhysicsTest, TheCarBehindWaitsForTheSlowerOneAheadAndNeverRunsIntoIt) {
    // The gap starts at 20 m and closes at 8 - 2 = 6 m/s. Without waiting it would shrink to 4.4 m
    // after about 2.6 s, so the 12 s below leave ample time for a collision to show.
    Open(R"({"name": "Ahead", "prefab": "prefabs/traffic/TrafficCar.json",
             "overrides": {"PathMover": {"path": "/LaneAhead", "speed": 2, "loop": false}}})");
    bool blocked = false, drovePastBlock = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(Car("Ahead").isDriving) << "frame " << frame;
        ASSERT_GT(Z("Ahead") - Z("Behind"), 4.4f) << "the bodies never meet, frame " << frame;
        if (!Car("Behind").isDriving) blocked = true;
        // Needs a block first, so the free driving before the first contact does not count as
        // driving on.
        if (blocked && Car("Behind").isDriving) drovePastBlock = true;
    }
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(drovePastBlock) << "it drives on once the one ahead has left its volume";
}

TEST_F(TrafficPhysicsTest, TheCarWaitsForThePlayersVehicleInItsLaneWithTheHorn) {
    // The box is 4.5 m long and centred on z = 30, so its tail is at 27.75. Without gravity the
    // body stays at its height.
    Open(R"({"name": "Player", "tag": "Bike", "position": [0, 0.75, 30], "components": [
                {"type": "Rigidbody", "useGravity": false, "mass": 1200}, {"type": "BoxCollider", "size": [2, 1.5, 4.5]}]})");
    RunGameSeconds(3);  // its volume reaches the player's tail at about 2.5 s
    EXPECT_TRUE(Mover("Behind").IsPaused());
    EXPECT_TRUE(Car("Behind").isDriving);
    // 2.5 s at 8 m/s is 20 m. A car that had not waited would be at 24 m by now.
    EXPECT_NEAR(Z("Behind"), 20, 0.5);
    EXPECT_TRUE(Current().Find("Behind/Horn")->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(Current().Find("Behind/Indicator")->ActiveSelf());

    // Moves the body 40 m sideways out of the lane, so the exit is found by the physics and not
    // called by hand.
    Current().Find("Player")->GetComponent<engine::Rigidbody>()->Teleport({{40, 0.75f, 30}, engine::Quat::Identity()});
    RunGameSeconds(0.5);
    EXPECT_FALSE(Mover("Behind").IsPaused());
    // Half a second at 8 m/s is at most 4 m; asking for just over 1 m leaves room for the frames
    // until the exit is noticed.
    EXPECT_GT(Z("Behind"), 21);
    EXPECT_FALSE(Current().Find("Behind/Indicator")->ActiveSelf());
}

TEST_F(TrafficPhysicsTest, ASteadyFrameOfDrivingTrafficAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    // Both cars drive at 8 m/s, so the 20 m gap stays constant and no contact disturbs the frames
    // being measured.
    Open(R"({"name": "Ahead", "prefab": "prefabs/traffic/TrafficCar.json",
             "overrides": {"PathMover": {"path": "/LaneAhead", "speed": 8, "loop": false}}})");
    // Tracing is switched off so that its own records cannot enter the count.
    engine::EventTrace::SetEnabled(false);
    RunFrames(30);  // bodies built
    const size_t before = support::AllocationCounter::Count();
    RunFrames(120);
    EXPECT_EQ(support::AllocationCounter::Count(), before);
    // A standing car would make the zero count meaningless, so the test also confirms that it was
    // driving.
    EXPECT_TRUE(Mover("Ahead").IsMoving());
}

}  // namespace
