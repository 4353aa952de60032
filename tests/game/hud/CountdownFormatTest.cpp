#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/hud/CountdownFormat.h"
#include "support/EngineTest.h"

namespace {

using game::CountdownFormat;

TEST(CountdownFormatTest, FormatsTheSecondsLeftAfterThisFrame) {
    struct Case {
        float numSec;
        float frameTime;
        const char* text;
    };
    const Case cases[] = {
        {125.52f, 0.02f, "02 : 05"},
        {600.5f, 0.02f, "10 : 00"},
        {599.5f, 0.02f, "09 : 59"},
        {6000.5f, 0.02f, "100 : 00"},  // minutes have no upper limit
        {0, 0.02f, "00 : 00"},         // the frame the countdown runs out
        {9.5f, 0.5f, "00 : 09"},       // the frame time is taken off first
        {61.5f, 0.02f, "01 : 01"},
        {10.01f, 0.02f, "00 : 09"},    // one frame ahead of the counter
        {70, 0, "01 : 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownFormat::MinutesSeconds(c.numSec, c.frameTime), c.text) << c.numSec << " s, frame " << c.frameTime;
}

class TimerUtilityFrameTest : public support::EngineTest {};

TEST_F(TimerUtilityFrameTest, TakesOffTheScaledDurationOfTheCurrentFrame) {
    engine::Time::SetTimeScale(0.5f);
    RunFrames(1);  // 1/60 s real, 1/120 s of game time
    EXPECT_EQ(CountdownFormat::MinutesSeconds(60.01f), "01 : 00");
    EXPECT_EQ(CountdownFormat::MinutesSeconds(60.005f), "00 : 59");
    engine::Time::SetTimeScale(1);
    RunFrames(1);
    EXPECT_EQ(CountdownFormat::MinutesSeconds(60.01f), "00 : 59") << "a full 1/60 s frame is more than 0.01 s";
}

}  // namespace
