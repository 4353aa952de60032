/*
 * Checks that driving into a fall volume or into water slows the game, turns the camera cinematic,
 * and after a set real time restores normal speed and reports one failure. Open loads the scene
 * and clears the trace, MoveTo teleports an object along the z axis, and RunRealSeconds lets time
 * pass. The tests then read the time scale, the physics step, the camera mode and the number of
 * reports.
 */
#include "game/world/FallingFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/event/EventTrace.h"
#include "engine/time/Time.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using engine::Time;

// Both report their failure to the level controller, which opens the fail dialog.
const std::string kFell = "event LevelDelegates.TimerOver \"fall\"";
const std::string kInWater = "event LevelDelegates.TimerOver \"water\"";

// A fall volume at z = 0 and water at z = 40 on either side of the player's taxi; a cone (no tag)
// can be pushed into them too. The taxi carries the rider, which is what fails in water.
const char* kFailureScene = R"({"name": "Failures", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"name": "Camera", "components": [{"type": "FollowCamera"}]},
    {"name": "FallVolume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 6]},
                                          {"type": "FallingFailure"}]},
    {"name": "Water", "tag": "Water", "position": [0, 0, 40],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 6]}]},
    {"name": "Taxi", "tag": "Bike", "position": [0, 0, 20], "components": [
        {"type": "CarController"}, {"type": "RiderController"},
        {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 1.4, 4]}, {"type": "Rigidbody", "isKinematic": true}]},
    {"name": "Cone", "position": [0, 0, 25], "components": [
        {"type": "BoxCollider", "size": [0.5, 0.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]}
]})";

class FailureSlowMotionTest : public support::EngineTest {
protected:
    void Open() {
        LoadScene("Failures", kFailureScene);
        RunFrames(3);
        EventTrace::Clear();
    }
    // Both volumes are 6 m deep: the fall volume covers z = -3 to 3, the water 37 to 43. At z = 20
    // the taxi is clear of both.
    void MoveTo(const char* object, float z) { Current().Find(object)->GetTransform().SetPosition({0, 0, z}); }
    // Counts 60 frames to a real second whatever the time scale. Adding 0.5 rounds to the nearest
    // frame, so 0.15 s gives 9 even if the product comes out just below it.
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    int Failures(const std::string& report) {
        const auto& lines = EventTrace::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), report));
    }
    // Adds up both causes, so a report with the wrong cause is noticed too.
    int Failures() { return Failures(kFell) + Failures(kInWater); }
    platform::CameraMode CameraMode() { return Current().Find("Camera")->GetComponent<platform::FollowCamera>()->Mode(); }
};

TEST_F(FailureSlowMotionTest, FallsAndWaterPlayInSlowMotionForTheirRealTimeThenFailTheLevel) {
    struct Case {
        const char* what;
        float z;  // where the taxi goes
        float timeScale, fixedStep;
        double seconds;  // real time
        // Bound to the constants above, which outlive the copies of Case made by the loop.
        const std::string& report;
    };
    for (Case c : {Case{"fall volume", 0, 0.5f, 0.04f, 2.75, kFell}, Case{"water", 40, 0.2f, 0.004f, 2, kInWater}}) {
        SCOPED_TRACE(c.what);
        Open();
        MoveTo("Taxi", c.z);
        RunFrames(2);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.timeScale);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.fixedStep);
        EXPECT_EQ(CameraMode(), platform::CameraMode::Cinematic);

        // For the fall, the 2 frames already run plus 2.65 s make about 2.68 s, just under 2.75;
        // the 0.15 s below goes past it. Had the delay run on game time at half speed, it would
        // take 5.5 real seconds.
        RunRealSeconds(c.seconds - 0.1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.timeScale) << "still slow just before the end";
        EXPECT_EQ(Failures(), 0);
        RunRealSeconds(0.15);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
        EXPECT_EQ(Failures(c.report), 1);
        // Together with the line above, this rules out an extra report of the other cause.
        EXPECT_EQ(Failures(), 1);
    }
}

TEST_F(FailureSlowMotionTest, OnlyThePlayersVehicleFallsAndOnlyWaterDrowns) {
    Open();
    MoveTo("Cone", 0);  // no "Bike" tag
    RunRealSeconds(0.5);
    MoveTo("Cone", 40);
    // Longer than either slow motion, so a failure that was merely delayed would have been
    // reported by now.
    RunRealSeconds(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(CameraMode(), platform::CameraMode::ThirdPerson);
    EXPECT_EQ(Failures(), 0);
}

TEST_F(FailureSlowMotionTest, AnEntryDuringTheSlowMotionFailsNothingMore) {
    Open();
    // The second entry comes at about 0.6 s, while the 2.75 s of slow motion from the first are
    // still running.
    for (int entry = 0; entry < 2; ++entry) {
        MoveTo("Taxi", 0);
        RunRealSeconds(0.3);
        MoveTo("Taxi", 20);
        RunRealSeconds(0.3);
    }
    // Brings the total to about 4.2 s. Even a slow motion started anew by the second entry would
    // have ended at about 3.35 s, so a second report could not be missed.
    RunRealSeconds(3);
    EXPECT_EQ(Failures(), 1) << "one missed jump fails once";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

}  // namespace
