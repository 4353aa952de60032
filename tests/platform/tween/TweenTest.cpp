/*
 * Covers the tween arithmetic on its own first, then tweens run by a scene's TweenSystem. A tween
 * is advanced by seconds, turns them into progress by way of its speed and ease, and hands the
 * value to a callback or an object. The system steps its tweens once a frame on the game or the
 * real clock and drops those that have finished or lost their object. The setters chain, so ease,
 * speed and clock are set right after creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "platform/tween/IntTween.h"
#include "platform/tween/MoveTween.h"
#include "platform/tween/RotateTween.h"
#include "platform/tween/TweenSystem.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

using platform::IntTween;
using platform::RotateTween;
using platform::TweenClock;
using platform::TweenEase;
using platform::TweenSystem;

TEST(TweenMathTest, IntegerTweensFollowTheEasedCurveAndRoundHalvesToEven) {
    struct Case {
        const char* what;
        TweenEase ease;
        int to;
        float speed;
        double seconds;
        int expected;
    };
    // Ease-out is 1 - (1 - p)². With a speed of 0.3, two seconds give p = 0.6, so the curve is at
    // 1 - 0.16 = 0.84 and 48 x 0.84 = 40.32 is rounded to 40.
    const Case cases[] = {
        {"half time, ease-out: 48 x 0.75", TweenEase::OutQuad, 48, 1, 0.5, 36},
        {"a 0.3 speed factor stretches it to 1 / 0.3 s", TweenEase::OutQuad, 48, 0.3f, 0.5 / 0.3, 36},
        {"the end of the stretched tween", TweenEase::OutQuad, 48, 0.3f, 1 / 0.3, 48},
        {"two seconds in: 48 x 0.84", TweenEase::OutQuad, 48, 0.3f, 2.0, 40},
        {"linear when asked", TweenEase::Linear, 48, 1, 0.5, 24},
        {"6 x 0.75 = 4.5 rounds down to even", TweenEase::OutQuad, 6, 1, 0.5, 4},
        {"10 x 0.75 = 7.5 rounds up to even", TweenEase::OutQuad, 10, 1, 0.5, 8},
        {"2 x 0.75 = 1.5 rounds up to even", TweenEase::OutQuad, 2, 1, 0.5, 2},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        IntTween tween(0, c.to, 1.0f, [&](int v) { seen.push_back(v); });
        tween.SetEase(c.ease).SetSpeed(c.speed);
        tween.Advance(c.seconds);
        // One Advance makes one callback, however large the step.
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen.back(), c.expected) << c.what;
        EXPECT_EQ(tween.Value(), c.expected) << c.what;
    }
}

TEST(TweenMathTest, RoundingHalvesToEven) {
    // Only exact halves go to the even neighbour; 2.49 and 2.51 round as usual. Going from -0.5
    // may give negative zero, which compares equal to 0.
    const std::vector<std::pair<double, double>> cases = {{0.5, 0},  {1.5, 2},   {2.5, 2},  {3.5, 4}, {-0.5, 0},
                                                          {-1.5, -2}, {-2.5, -2}, {2.49, 2}, {2.51, 3}, {7, 7}};
    for (auto [value, rounded] : cases) EXPECT_EQ(IntTween::RoundHalfToEven(value), rounded) << value;
}

TEST(TweenMathTest, RotationsTakeTheShortWayRound) {
    struct Case {
        float from, to, turn;
    };
    // The plain difference is brought into half a turn either way: 350 to 10 is -340, which
    // becomes +20, and 0 to 181 becomes -179. Whole turns vanish, so 0 to 720 does not move.
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 90, 90}, Case{270, 0, 90}, Case{0, 720, 0},
                          Case{-30, 330, 0}, Case{0, 181, -179}})
        EXPECT_NEAR(RotateTween::ShortestTurn(c.from, c.to), c.turn, 1e-4) << c.from << " to " << c.to;
}

TEST(TweenMathTest, ACompletedTweenCallsBackOnceAndEndsOnItsLastFrame) {
    int completions = 0;
    int last = -1;
    IntTween tween(0, 10, 1.0f, [&](int v) { last = v; });
    tween.OnComplete([&] { ++completions; });
    const float frame = 1.0f / 60.0f;  // the engine's float frame time, summed 60 times
    // The sum of 60 rounded frame times need not be exactly 1, so the tween has to accept an end
    // that is a hair short.
    for (int i = 0; i < 59; ++i) tween.Advance(frame);
    EXPECT_FALSE(tween.IsFinished());
    tween.Advance(frame);
    EXPECT_TRUE(tween.IsFinished()) << "a 1 s tween ends on the 60th frame, not one late";
    EXPECT_EQ(last, 10);
    // A step after the end must not call OnComplete again.
    tween.Advance(frame);
    EXPECT_EQ(completions, 1);
}

class TweenSystemTest : public support::EngineTest {};

TEST_F(TweenSystemTest, MovesAndTurnsAnObjectAndStopsQuietlyWhenItIsDestroyed) {
    engine::Scene& scene = NewScene();
    engine::GameObject* camera = scene.CreateObject("Camera");
    camera->GetTransform().SetEulerAngles({0, 350, 0});
    TweenSystem& tweens = TweenSystem::Of(scene);
    tweens.Move(*camera, {10, 0, 20}, 1.0f);
    tweens.Rotate(*camera, {0, 10, 0}, 1.0f)->SetEase(TweenEase::Linear);

    RunGameSeconds(0.5);  // made between frames: the next frame is their first step
    const engine::Vec3 p = camera->GetTransform().Position();
    EXPECT_NEAR(p.x, 7.5f, 1e-3);  // ease-out: 0.75 of the way at half time
    EXPECT_NEAR(p.z, 15.0f, 1e-3);
    // Half of the 20 degree turn from 350 ends at 360, which may read as just above 0 or just
    // below 360, so both are accepted.
    const float yaw = camera->GetTransform().EulerAngles().y;
    EXPECT_TRUE(yaw < 1e-2f || yaw > 360 - 1e-2f) << "through 0, not back round through 180: " << yaw;

    // Both tweens have nearly half a second left, so a count of zero can only come from the loss
    // of their object.
    engine::GameObject::Destroy(camera);
    RunFrames(2);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenSystemTest, EachTweenRunsOnTheClockItWasGiven) {
    NewScene();
    TweenSystem& tweens = TweenSystem::Of(Current());
    int game = 0, real = 0;
    tweens.Integer(0, 100, 1.0f, [&](int v) { game = v; })->SetEase(TweenEase::Linear);
    tweens.Integer(0, 100, 1.0f, [&](int v) { real = v; })->SetEase(TweenEase::Linear).SetClock(TweenClock::Real);
    engine::Time::SetTimeScale(0.2f);
    // 30 frames are 0.5 s of real time but 0.1 s of game time at a scale of 0.2, hence 50 and 10.
    RunFrames(30);  // half a second of real time
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(real, 50);
    EXPECT_EQ(game, 10) << "a fifth of the real progress";
}

TEST_F(TweenSystemTest, ARunningGlideAllocatesNothingPerFrame) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    engine::Scene& scene = NewScene();
    engine::GameObject* camera = scene.CreateObject("Camera");
    TweenSystem::Of(scene).Move(*camera, {0, 0, 100}, 10.0f);
    TweenSystem::Of(scene).Rotate(*camera, {0, 180, 0}, 10.0f);
    // Recording trace lines could allocate and would blur the count.
    engine::EventTrace::SetEnabled(false);
    // Two frames let any first-time setup happen before the count is taken.
    RunFrames(2);
    const size_t before = support::AllocationCounter::Count();
    // 120 frames are 2 s of a 10 s glide, so both tweens are still working the whole time; the
    // last check confirms it.
    RunFrames(120);
    EXPECT_EQ(support::AllocationCounter::Count(), before);
    EXPECT_EQ(TweenSystem::Of(scene).RunningCount(), 2u);
}

}  // namespace
