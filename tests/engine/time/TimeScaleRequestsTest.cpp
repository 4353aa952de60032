/*
 * Tests how several owners share one time scale and fixed step. Each owner places a request with a
 * priority; the highest standing priority applies, the latest wins among equals, and normal speed
 * returns once no request is left. Requests are identified by the address passed in, so releasing
 * needs that same address. The clock is global state, which is why it is reset after each test.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/time/TimeScaleRequests.h"

namespace {

using engine::Time;
using engine::TimeScaleRequests;

class TimeScaleRequestsTest : public ::testing::Test {
protected:
    void TearDown() override { Time::Reset(); }
    void ExpectWorld(float scale, float step) {
        EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), step);
    }
    // Three requesters, as the game has them: a jump, a fall, a dialog.
    const int jump = 0, fall = 0, dialog = 0;
};

TEST_F(TimeScaleRequestsTest, TheHighestStandingRequestDecidesWhateverOrderTheyEndIn) {
    struct Case {
        const char* name;
        bool dialogEndsFirst;
    };
    for (const Case c : {Case{"dialog ends first", true}, Case{"slow motions end first", false}}) {
        SCOPED_TRACE(c.name);
        TimeScaleRequests::Request(&jump, 1, 0.3f, 0.004f);
        ExpectWorld(0.3f, 0.004f);
        TimeScaleRequests::Request(&dialog, 3, 0.001f, 0.00002f);
        TimeScaleRequests::Request(&fall, 2, 0.5f, 0.04f);
        ExpectWorld(0.001f, 0.00002f);  // a slow motion begun under a dialog does not un-hold it
        if (c.dialogEndsFirst) {
            TimeScaleRequests::Release(&dialog);
            // Priority decides, not the slower speed: the fall's 0.5 at priority 2 beats the
            // jump's 0.3 at priority 1.
            ExpectWorld(0.5f, 0.04f);
            TimeScaleRequests::Release(&fall);
            ExpectWorld(0.3f, 0.004f);
            TimeScaleRequests::Release(&jump);
        } else {
            TimeScaleRequests::Release(&fall);
            TimeScaleRequests::Release(&jump);
            // Releasing requests that do not currently apply must leave the clock untouched.
            ExpectWorld(0.001f, 0.00002f);
            TimeScaleRequests::Release(&dialog);
        }
        // Both orders must end with no request standing, which also gives the next case a fresh
        // start.
        ExpectWorld(1, Time::kDefaultFixedDeltaTime);
        EXPECT_EQ(TimeScaleRequests::Count(), 0u);
    }
}

TEST_F(TimeScaleRequestsTest, ARequestIsReplacedByItsOwnerAndTheLatestOfEqualsWins) {
    TimeScaleRequests::Request(&fall, 2, 0.5f, 0.04f);
    TimeScaleRequests::Request(&jump, 2, 0.2f, 0.004f);
    ExpectWorld(0.2f, 0.004f);
    // Asking again replaces the fall's earlier request, so the count stays at 2. It also makes the
    // fall the latest of the two at priority 2, and its 0.4 takes over from the jump's 0.2.
    TimeScaleRequests::Request(&fall, 2, 0.4f, 0.04f);
    ExpectWorld(0.4f, 0.04f);
    EXPECT_EQ(TimeScaleRequests::Count(), 2u);
    TimeScaleRequests::Release(&dialog);  // one that never asked changes nothing
    ExpectWorld(0.4f, 0.04f);
}

TEST_F(TimeScaleRequestsTest, ClearRestoresNormalSpeedButLeavesUnrequestedClocksAlone) {
    // This scale is set directly, without a request. With nothing standing, Clear has nothing to
    // undo and must not force the scale back to 1.
    Time::SetTimeScale(0.7f);
    TimeScaleRequests::Clear();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
    TimeScaleRequests::Request(&dialog, 3, 0.001f, 0.00002f);
    TimeScaleRequests::Clear();
    ExpectWorld(1, Time::kDefaultFixedDeltaTime);
    EXPECT_FALSE(TimeScaleRequests::Holds(&dialog));
}

}  // namespace
