/*
 * Tests routines, the coroutines that components run: waits in game time and in real time, waits
 * for a frame or a condition, and what ends a routine early. Waiter's routines note the real time
 * or the frame number at which they resume, and the tests run a chosen number of frames and
 * compare. doneAt starts at -1, so a negative value means the wait has not ended yet. The frame
 * counts rest on a step of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/log/DebugLog.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using engine::Time;

namespace {

class Waiter : public engine::Component {
    CC_COMPONENT(Waiter)
public:
    engine::Routine GameWait(double s) {
        co_await engine::WaitForSeconds(s);
        doneAt = Time::RealNow();
    }
    engine::Routine RealWait(double s) {
        co_await engine::WaitForSecondsRealtime(s);
        doneAt = Time::RealNow();
    }
    engine::Routine Frames() {
        frames.push_back(Time::FrameCount());
        co_await engine::NextFrame();
        frames.push_back(Time::FrameCount());
    }
    engine::Routine Until() {
        // The condition reads flag through this, so the component has to outlive the wait.
        co_await engine::WaitUntil([this] { return flag; });
        doneAt = Time::RealNow();
    }
    double doneAt = -1;
    std::vector<int64_t> frames;
    bool flag = false;
};

class RoutineTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        waiter = NewScene().CreateObject("W")->AddComponent<Waiter>();
        RunFrames(1);
    }
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, AGameTimeWaitResumesOnTheFrameThatReachesIt) {
    double start = Time::Now();
    waiter->StartRoutine(waiter->GameWait(0.7));
    RunFrames(41);
    EXPECT_LT(waiter->doneAt, 0) << "41 frames are 0.683 s";
    // 42 frames make 42/60 = 0.7 s exactly, but a sum of rounded steps can land just below that.
    // The wait must still end on this frame and not on the 43rd. Subtracting a game time from a
    // real one works here because the time runs at normal speed.
    RunFrames(1);
    EXPECT_NEAR(waiter->doneAt - start, 0.7, 1e-9) << "not a frame late through rounding";
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsButNotRealOnes) {
    Time::SetTimeScale(0.5f);
    double start = Time::RealNow();
    waiter->StartRoutine(waiter->GameWait(0.7));
    RunGameSeconds(0.8);
    // At half speed 0.7 game seconds last 0.7 / 0.5 = 1.4 real ones, give or take the one frame on
    // which the wait can end.
    EXPECT_NEAR(waiter->doneAt - start, 1.4, 1.0 / 60 + 1e-9);

    // At this scale two real seconds move the game clock by just 0.002 s, so a wait that used the
    // wrong clock would still be pending after 121 frames, about 2.017 s.
    Time::SetTimeScale(0.001f);
    waiter->doneAt = -1;
    start = Time::RealNow();
    waiter->StartRoutine(waiter->RealWait(2));
    RunFrames(121);
    EXPECT_NEAR(waiter->doneAt - start, 2.0, 1.0 / 60 + 1e-9);
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    waiter->StartRoutine(waiter->Frames());
    ASSERT_EQ(waiter->frames.size(), 1u) << "a routine runs at once up to its first wait";
    RunFrames(1);
    ASSERT_EQ(waiter->frames.size(), 2u);
    EXPECT_EQ(waiter->frames[1], waiter->frames[0] + 1);

    waiter->StartRoutine(waiter->Until());
    RunFrames(5);
    EXPECT_LT(waiter->doneAt, 0);
    waiter->flag = true;
    RunFrames(1);
    EXPECT_GT(waiter->doneAt, 0);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestructionOfTheirObject) {
    waiter->StartRoutine(waiter->GameWait(0.1));
    EXPECT_EQ(Current().RoutineCount(), 1u);
    waiter->GetGameObject()->SetActive(false);
    RunGameSeconds(0.5);
    EXPECT_LT(waiter->doneAt, 0);
    // Deactivation ends the routine for good rather than pausing it: it is gone from the scene's
    // count, not merely late.
    EXPECT_EQ(Current().RoutineCount(), 0u);

    EXPECT_EQ(waiter->StartRoutine(waiter->GameWait(0.1)), 0u) << "refused on an inactive object";
    EXPECT_TRUE(engine::DebugLog::Contains("is inactive"));

    waiter->GetGameObject()->SetActive(true);
    waiter->StartRoutine(waiter->GameWait(0.5));
    // The object is destroyed well before the 0.5 s are over. The waiter pointer must not be read
    // after this, so the check below asks the scene for its count instead.
    engine::GameObject::Destroy(waiter->GetGameObject());
    RunGameSeconds(1);
    EXPECT_EQ(Current().RoutineCount(), 0u);
}

}  // namespace
