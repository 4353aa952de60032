/*
 * Walks a PathMover along a small scene built from JSON and checks both where it stands and which
 * waypoint events it fired. The mover reaches a waypoint, the WaypointEvent there calls a method
 * of WaypointProbe by name, and the probe adds a line to a static list that the tests compare in
 * order. The probe can also call back into the mover to pause it, in the middle of the mover's own
 * step. Positions follow from speed times game time, so the expected points can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "platform/path/PathMover.h"
#include "support/EngineTest.h"

namespace {

using engine::DebugLog;
using platform::PathMover;

// What a waypoint calls: notes each call, and can hold the mover it names (as a cut scene does
// when the walker reaches the point where the phone rings).
class WaypointProbe : public engine::Component {
    CC_COMPONENT(WaypointProbe)
public:
    // One list for the whole process, so it survives scene loads; SetUp empties it before each
    // test.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Reflect(engine::FieldVisitor& v) override { v("mover", mover); }
    void Note(std::string_view what) { Calls().emplace_back(what); }
    // The call is noted before the mover is looked up, so an event shows in the list even when the
    // reference is empty. Pause(0) sets no time limit.
    void Hold() {
        Calls().emplace_back("hold");
        if (PathMover* m = mover.Get()) m->Pause(0);
    }
    engine::Ref<PathMover> mover;
};

// An L-shaped path: 10 m north, then 10 m east. Waypoint k calls Note("k").
std::string SceneJson(const std::string& moverFields, const std::string& extraOnWaypoint1 = "") {
    // The extra text lands inside the components array, right after the first event, so it has to
    // begin with a comma. The same goes for moverFields, which continues the PathMover object.
    auto waypoint = [](int k, const char* position, const std::string& extra) {
        return R"({"name": "WP_)" + std::to_string(k) + R"(", "position": )" + position +
               R"(, "components": [{"type": "WaypointEvent", "target": "/Probe", "method": "WaypointProbe.Note",
                  "argument": ")" + std::to_string(k) + "\"}" + extra + "]}";
    };
    // The walker stands at (50, 50), well off the path, so a test can tell whether it has been
    // placed on waypoint 0 yet.
    return R"({"name": "Road", "objects": [
        {"name": "Probe", "components": [{"type": "WaypointProbe", "mover": "/Walker"}]},
        {"name": "Path", "children": [)" +
           waypoint(0, "[0, 0, 0]", "") + ", " + waypoint(1, "[0, 0, 10]", extraOnWaypoint1) + ", " +
           waypoint(2, "[10, 0, 10]", "") + R"(]},
        {"name": "Walker", "position": [50, 0, 50], "components": [{"type": "PathMover", "path": "/Path")" +
           moverFields + R"(}]}
    ]})";
}

class PathMoverTest : public support::EngineTest {
protected:
    // The scene text names the probe and its methods as strings, so the type and both methods have
    // to be registered before a scene is loaded.
    void SetUp() override {
        EngineTest::SetUp();
        engine::ComponentRegistry::Register<WaypointProbe>();
        engine::MethodRegistry::Bind<&WaypointProbe::Note>("WaypointProbe", "Note");
        engine::MethodRegistry::Bind<&WaypointProbe::Hold>("WaypointProbe", "Hold");
        WaypointProbe::Calls().clear();
    }
    // The returned mover belongs to the loaded scene, so the reference is good only while that
    // scene lives.
    PathMover& Open(const std::string& moverFields, const std::string& extraOnWaypoint1 = "") {
        LoadScene("Road", SceneJson(moverFields, extraOnWaypoint1));
        RunFrames(1);  // starts
        return *Current().Find("Walker")->GetComponent<PathMover>();
    }
    engine::Vec3 Where() { return Current().Find("Walker")->GetTransform().Position(); }
    // Height is left out because the path lies flat at y = 0.
    static void ExpectAt(const engine::Vec3& p, float x, float z) {
        EXPECT_NEAR(p.x, x, 1e-3);
        EXPECT_NEAR(p.z, z, 1e-3);
    }
};

TEST_F(PathMoverTest, WalksThePathAtItsSpeedReportingEachWaypointAndStopsAtTheEnd) {
    PathMover& mover = Open(R"(, "speed": 5, "moveOnStart": false)");
    mover.StartMove();  // between frames, so every second below is a whole second of walking
    EXPECT_EQ(mover.LastReachedWaypoint(), 0) << "placed on waypoint 0 at the start";
    ExpectAt(Where(), 0, 0);
    EXPECT_NEAR(engine::AngleBetween(Current().Find("Walker")->GetTransform().Rotation(), engine::Quat::Identity()),
                0, 1e-2)
        << "facing north, towards waypoint 1";

    // At 5 m/s the distances add up to 5 m, then 11 m, then 15 m. The path turns at 10 m, which
    // makes these points (0, 5), (1, 10) and (5, 10).
    RunGameSeconds(1);
    ExpectAt(Where(), 0, 5);
    EXPECT_EQ(mover.LastReachedWaypoint(), 0);
    RunGameSeconds(1.2);
    EXPECT_EQ(mover.LastReachedWaypoint(), 1);
    ExpectAt(Where(), 1, 10);  // the frame's leftover travel carries on past the corner
    RunGameSeconds(0.8);
    ExpectAt(Where(), 5, 10);
    EXPECT_NEAR(Current().Find("Walker")->GetTransform().EulerAngles().y, 90, 1e-2) << "turned east";
    // That makes 22.5 m on a 20 m path: the walker has to stop on the last waypoint and drop the
    // rest.
    RunGameSeconds(1.5);
    EXPECT_EQ(mover.LastReachedWaypoint(), 2);
    EXPECT_TRUE(mover.HasFinished());
    // One more second shows that a finished mover neither drifts on nor fires its last event
    // again.
    RunGameSeconds(1);
    ExpectAt(Where(), 10, 10);
    EXPECT_EQ(WaypointProbe::Calls(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(PathMoverTest, ALoopComesBackToWaypointZeroAndAFastFramePassesEachWaypointInTurn) {
    // 200 m/s: one 1/60 s frame covers 3.3 m of the 34 m lap.
    PathMover& mover = Open(R"(, "speed": 200, "loop": true)");
    // The lap is 10 + 10 + 14.14 = 34.14 m, so 34.2 m ends just past waypoint 0. The next event is
    // 10 m further on, which leaves room for a frame more or less.
    RunGameSeconds(34.2 / 200);
    EXPECT_EQ(WaypointProbe::Calls(), (std::vector<std::string>{"0", "1", "2", "0"}));
    EXPECT_EQ(mover.LastReachedWaypoint(), 0);
    EXPECT_FALSE(mover.HasFinished());
    EXPECT_TRUE(mover.IsMoving());
}

TEST_F(PathMoverTest, PauseHoldsUntilResumedOrForItsDuration) {
    PathMover& mover = Open(R"(, "speed": 5, "moveOnStart": false)");
    mover.StartMove();
    RunGameSeconds(1);
    mover.Pause(0);
    // Ten seconds of walking would be 50 m, far beyond the end of the path, so any leak in the
    // pause would show.
    RunGameSeconds(10);
    ExpectAt(Where(), 0, 5);
    mover.Resume();
    RunGameSeconds(1);
    ExpectAt(Where(), 0, 10);

    mover.Pause(1.5f);
    RunGameSeconds(1.4);
    EXPECT_TRUE(mover.IsPaused());
    RunGameSeconds(0.1);
    EXPECT_FALSE(mover.IsPaused()) << "a timed pause ends by itself, in game time";

    // If the two pauses were combined or the first one kept its timer, the mover would be walking
    // again after 5 s. The check at 6 s rules that out.
    mover.Pause(5);
    mover.Pause(0);  // the later pause replaces the timed one
    RunGameSeconds(6);
    EXPECT_TRUE(mover.IsPaused());
}

TEST_F(PathMoverTest, AnEventThatPausesTheMoverStopsItOnItsWaypointWithinTheFrame) {
    // Waypoint 1 gets two events, which fire in the order they are listed: Note first, then Hold.
    PathMover& mover = Open(R"(, "speed": 200)",
                            R"(, {"type": "WaypointEvent", "target": "/Probe", "method": "WaypointProbe.Hold"})");
    // 0.2 s at 200 m/s is 40 m, twice the path. The mover has to look at its paused state after
    // firing the events of a waypoint, or it would walk on and report waypoint 2.
    RunGameSeconds(0.2);
    EXPECT_EQ(WaypointProbe::Calls(), (std::vector<std::string>{"0", "1", "hold"}));
    EXPECT_EQ(mover.LastReachedWaypoint(), 1);
    ExpectAt(Where(), 0, 10);
}

TEST_F(PathMoverTest, StartMoveWaitsForItsCallerWhenMoveOnStartIsOff) {
    PathMover& mover = Open(R"(, "moveOnStart": false)");
    RunGameSeconds(1);
    ExpectAt(Where(), 50, 50);
    EXPECT_EQ(mover.LastReachedWaypoint(), PathMover::kNoWaypoint);
    // StartMove places the walker on waypoint 0 at once; no frame runs before the checks.
    mover.StartMove();
    EXPECT_EQ(mover.LastReachedWaypoint(), 0);
    ExpectAt(Where(), 0, 0);
}

TEST_F(PathMoverTest, FaultsAreOneErrorLineAndNothingMoves) {
    // Two separate faults: a mover with no path, and an event whose target lacks the component
    // that its method names.
    LoadScene("Bad", R"({"name": "Bad", "objects": [
        {"name": "Lost", "position": [3, 0, 3], "components": [{"type": "PathMover"}]},
        {"name": "Path", "children": [{"name": "WP_0", "components": [
            {"type": "WaypointEvent", "target": "/Path", "method": "WaypointProbe.Note", "argument": "x"}]}]},
        {"name": "Walker", "components": [{"type": "PathMover", "path": "/Path"}]}
    ]})");
    // Ten frames give a fault that is reported per frame the chance to pile up lines; the counts
    // below still expect one.
    RunFrames(10);
    EXPECT_EQ(DebugLog::Count("PathMover on /Lost: no path set", engine::LogLevel::Error), 1u);
    EXPECT_NEAR(Current().Find("Lost")->GetTransform().Position().x, 3, 1e-6);
    EXPECT_EQ(DebugLog::Count("WaypointEvent /Path/WP_0: /Path has no WaypointProbe component", engine::LogLevel::Error),
              1u);
}

}  // namespace
