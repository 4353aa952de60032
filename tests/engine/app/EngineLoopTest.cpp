/*
 * Steps the engine frame by frame and checks how real time turns into game time and fixed physics
 * steps, including after a long stall. A recorder component counts the fixed steps, and the last
 * test compares allocation counts around a stretch of settled frames. A headless frame lasts 1/60
 * s, so 60 frames make one real second.
 */
#include <gtest/gtest.h>

#include "engine/event/EventTrace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using engine::Time;

namespace {

class EngineLoopTest : public support::EngineTest {
protected:
    support::Recorder* recorder = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        recorder = NewScene().CreateObject("R")->AddComponent<support::Recorder>();
        // One frame passes before the count is zeroed, so steps taken while the scene starts up
        // are not counted.
        RunFrames(1);
        recorder->fixedSteps = 0;
    }
};

TEST_F(EngineLoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale, step;
        int frames, expectedSteps;
    };
    // The expected count is real seconds times scale divided by step: 0.5 / 0.01 = 50 in the
    // second row, while in the last 0.001 / 0.02 = 0.05 of a step never fills a whole one.
    const Case cases[] = {
        {1.0f, 0.02f, 60, 50},        // one second: fifty 0.02 s steps
        {0.5f, 0.01f, 60, 50},        // slow motion with a matching step keeps the step rate
        {0.001f, 0.00002f, 60, 50},   // pause-like scale: still a step per 0.02 s of real time
        {0.001f, 0.02f, 60, 0},       // pause without a smaller step: physics stands still
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        Time::SetFixedDeltaTime(c.step);
        // The remainder matters when the step shrinks: just under 0.01 s left by the second case
        // would be almost 500 steps of 0.00002 s in the third.
        RunFrames(1);  // the previous case's leftover time is spent (at most a capped frame's worth)
        recorder->fixedSteps = 0;
        RunFrames(c.frames);
        // One step either way is allowed, since a remainder or rounding can move a step across the
        // edge of the counted frames.
        EXPECT_NEAR(recorder->fixedSteps, c.expectedSteps, 1) << "scale " << c.scale << " step " << c.step;
    }
}

TEST_F(EngineLoopTest, ClocksAdvanceByTheFrameTimeScaledAndUnscaled) {
    double game = Time::Now(), real = Time::RealNow();
    Time::SetTimeScale(0.25f);
    RunFrames(60);
    EXPECT_NEAR(Time::Now() - game, 0.25, 1e-9);
    EXPECT_NEAR(Time::RealNow() - real, 1.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 0.25 / 60, 1e-6);
}

TEST_F(EngineLoopTest, AStallIsCappedInsteadOfRunningHundredsOfSteps) {
    // Uncapped, 30 s would need 1500 steps of 0.02 s. The ordinary frame after it shows that the
    // excess is dropped and not carried over.
    engine_->RunFrame(30.0);
    EXPECT_LE(engine_->PhysicsStepsLastFrame(), engine::Engine::kMaxStepsPerFrame);
    engine_->RunFrame();
    EXPECT_LE(engine_->PhysicsStepsLastFrame(), 2);
}

// Keeps a coroutine going that alternates a timed wait with a one-frame wait, so the measured
// frames include resuming from both kinds.
class Looper : public engine::Component {
    CC_COMPONENT(Looper)
public:
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1);
            co_await engine::NextFrame();
        }
    }
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(EngineLoopTest, ASteadyFrameAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    auto& scene = Current();
    auto* looper = scene.CreateObject("Looper")->AddComponent<Looper>();
    looper->StartRoutine(looper->Tick());
    auto* ground = scene.CreateObject("Ground");
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    auto* trigger = scene.CreateObject("Zone");
    auto* zone = trigger->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {4, 4, 4};
    auto* ball = scene.CreateObject("Ball");
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    // Tracing is off for the settling and the measured frames alike, so recording events adds
    // nothing to the count.
    engine::EventTrace::SetEnabled(false);
    RunFrames(180);  // settle: bodies built, the ball at rest inside the zone
    size_t before = support::AllocationCounter::Count();
    RunFrames(120);
    EXPECT_EQ(support::AllocationCounter::Count(), before);
    // 300 frames have run by now, so a count above 200 proves that the scene was being updated and
    // not idle.
    EXPECT_GT(looper->updates, 200);
}

}  // namespace
