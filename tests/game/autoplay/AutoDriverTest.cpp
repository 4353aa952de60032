/*
 * Adds an AutoDriver to the loaded GamePlay scene and watches it from outside, through the event
 * trace, the state of the dialog and the input axes it sets. The allocation test instead calls the
 * driver's Update directly and counts around that call.
 */
#include "game/autoplay/AutoDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/event/EventTrace.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/SavedProgress.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

// The driver on the real city, level 1: it closes the objective dialog as a player would, and
// its steady driving costs no allocation.
namespace {

using game::SavedProgress;

class AutoDriverTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stored before the scene loads, so that the scene comes up in city mode on level 1.
        engine::Prefs().SetInt(SavedProgress::kModeSelection, SavedProgress::kCityMode);
        engine::Prefs().SetInt(SavedProgress::kCurrentLevel, 1);
        engine::Scene& scene = LoadRealScene("GamePlay");
        driver = scene.CreateObject("Autoplay")->AddComponent<game::AutoDriver>();
    }
    void TearDown() override {
        // The axes are global state; without the reset, the driver's last throttle and steering
        // would carry over into the next test.
        engine::Input::Reset();
        EngineTest::TearDown();
    }

    // Matches only the beginning of a traced line, so an event can be found without spelling out
    // the arguments that follow its name.
    static bool Traced(const std::string& line) {
        const auto& lines = engine::EventTrace::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(line); });
    }

    game::AutoDriver* driver = nullptr;
};

TEST_F(AutoDriverTest, ClosesTheObjectiveAndHeadsForThePickup) {
    RunGameSeconds(1.5);
    EXPECT_TRUE(Traced("event SoundDelegate.StartEngineSounds")) << "the objective dialog's OK was tapped";
    EXPECT_TRUE(Traced("event AutoDriver.NewGoal \"pick-up\""));
    EXPECT_FALSE(Current().Find("HUD/ObjectiveDialog")->ActiveSelf());
    RunGameSeconds(2);
    EXPECT_GT(engine::Input::GetAxis("Vertical"), 0) << "on the throttle";
}

TEST_F(AutoDriverTest, SteadyDrivingAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    RunGameSeconds(3);  // dialog closed, route planned, under way
    size_t allocations = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // Counting surrounds one extra Update after each frame, which keeps allocations made by
        // the rest of the frame out of the sum.
        const size_t before = support::AllocationCounter::Count();
        driver->Update();
        allocations += support::AllocationCounter::Count() - before;
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
