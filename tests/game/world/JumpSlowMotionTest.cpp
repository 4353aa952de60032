/*
 * Lifts a taxi off the road by hand and checks the slow motion and the cinematic camera that a
 * jump brings. Open stores the game mode, loads the scene and lets the taxi stand for a while, so
 * a following LiftTaxi is a sudden rise from rest. The speed comes back after a time, the camera
 * only on landing.
 */
#include "game/world/JumpSlowMotion.h"

#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::Time;
using platform::CameraMode;

// A taxi standing on a road slab, its rear-left wheel on the road; the test lifts it by hand.
const char* kJumpScene = R"({"name": "Jump", "objects": [
    {"name": "Camera", "components": [{"type": "FollowCamera", "mode": 1}]},
    {"name": "Road", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Taxi", "components": [{"type": "CarController", "rearLeftWheel": "RearLeft"}, {"type": "JumpSlowMotion"}],
     "children": [{"name": "RearLeft", "position": [-0.8, 0.35, -1.3]}]}
]})";

class JumpSlowMotionTest : public support::EngineTest {
protected:
    void Open(int mode) {
        // Stored before the scene loads, so the mode is in place when the components start.
        engine::Prefs().SetInt("ModeSelection", mode);
        LoadScene("Jump", kJumpScene);
        RunFrames(20);
    }
    void LiftTaxi(float y) { Current().Find("Taxi")->GetTransform().SetPosition({0, y, 0}); }
    // Counts frames at 60 to a real second, so 0.3 s is 18 frames even in slow motion.
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    CameraMode Mode() { return Current().Find("Camera")->GetComponent<platform::FollowCamera>()->Mode(); }
};

TEST_F(JumpSlowMotionTest, AJumpInTheCityPlaysSlowlyAndTheCameraComesBackOnlyOnLanding) {
    Open(0);
    LiftTaxi(1.5f);  // more than 1.1 m between two samples, and airborne
    RunRealSeconds(0.3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.004f);
    EXPECT_EQ(Mode(), CameraMode::Cinematic);

    RunRealSeconds(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Mode(), CameraMode::Cinematic) << "still in the air";

    LiftTaxi(0);
    RunFrames(3);
    // The scene puts the camera in mode 1, which reads back as FirstPerson, so this shows a return
    // to the view from before the jump.
    EXPECT_EQ(Mode(), CameraMode::FirstPerson) << "the player's view is back";
    // Gives the 1.5 m change in height on landing time to be noticed, should it wrongly count as a
    // jump.
    RunRealSeconds(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "landing is no new jump";
}

TEST_F(JumpSlowMotionTest, NoSlowMotionWithoutAJumpOrInTheChallengeMode) {
    struct Case {
        const char* what;
        int mode;
        float lift;
    };
    // Each case misses one condition: the first rises enough but in the other mode, the second is
    // in the city but rises 1 m, less than the 1.1 m needed.
    for (Case c : {Case{"challenge mode", 1, 1.5f}, Case{"a rise of 1 m", 0, 1.0f}}) {
        SCOPED_TRACE(c.what);
        Open(c.mode);
        LiftTaxi(c.lift);
        RunRealSeconds(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
        EXPECT_EQ(Mode(), CameraMode::FirstPerson);
    }
}

}  // namespace
