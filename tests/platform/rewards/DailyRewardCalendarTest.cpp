/*
 * Checks the pure calendar rule and the day clock that feeds it, without an engine. The calendar
 * takes today, the last claim and the stored run, and returns the day that can be claimed, the
 * next day and the number of days claimed. The clock turns dates into plain day numbers, so
 * "yesterday" is a subtraction of one.
 */
#include <gtest/gtest.h>

#include "platform/rewards/DailyRewardCalendar.h"
#include "platform/rewards/DailyRewardClock.h"

namespace {

using platform::DailyRewardCalendar;
using State = DailyRewardCalendar::State;

TEST(DailyRewardCalendarTest, OneClaimPerDayInARowAndAMissedDayStartsOver) {
    constexpr int kToday = 20000;
    struct Case {
        const char* what;
        bool hasClaimed;
        int lastClaimDay;
        int streak;
        State expected;  // claimable, next, claimed
    };
    // The calendar has five days. A run of 4 claimed yesterday offers day 5; a run of 5 claimed
    // yesterday wraps to day 1 with nothing marked as claimed. A last claim in the future is
    // treated like one made today, so turning the clock back gains nothing. Stored runs outside
    // the calendar start over at day 1.
    const Case cases[] = {
        {"fresh install", false, 0, 0, {1, 1, 0}},
        {"day 1 claimed today", true, kToday, 1, {0, 2, 1}},
        {"day 1 claimed yesterday", true, kToday - 1, 1, {2, 2, 1}},
        {"day 4 claimed yesterday", true, kToday - 1, 4, {5, 5, 4}},
        {"last day claimed today", true, kToday, 5, {0, 1, 5}},
        {"last day claimed yesterday: the calendar comes round", true, kToday - 1, 5, {1, 1, 0}},
        {"one day missed", true, kToday - 2, 3, {1, 1, 0}},
        {"a month away", true, kToday - 30, 4, {1, 1, 0}},
        {"clock put back before the last claim", true, kToday + 3, 2, {0, 3, 2}},
        {"stored run longer than the calendar", true, kToday - 1, 9, {1, 1, 0}},
        {"negative stored run", true, kToday - 1, -4, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DailyRewardCalendar::At(kToday, c.hasClaimed, c.lastClaimDay, c.streak, 5), c.expected);
    }
}

TEST(DailyRewardCalendarTest, AnEmptyCalendarHasNothingToClaim) {
    EXPECT_EQ(DailyRewardCalendar::At(100, false, 0, 0, 0), (State{0, 0, 0}));
}

TEST(DailyRewardClockTest, CountsCivilDaysSinceTheEpochAndCanBeSet) {
    EXPECT_EQ(platform::DailyRewardClock::DaysSinceEpoch(1970, 1, 1), 0);
    EXPECT_EQ(platform::DailyRewardClock::DaysSinceEpoch(2000, 3, 1), 11017);  // after a leap day
    // 2024 is a leap year, so this step crosses from its 366th day into the new year.
    EXPECT_EQ(platform::DailyRewardClock::DaysSinceEpoch(2024, 12, 31) + 1,
              platform::DailyRewardClock::DaysSinceEpoch(2025, 1, 1));

    platform::DailyRewardClock::UseSystemDate();
    const int system = platform::DailyRewardClock::Today();
    EXPECT_GT(system, platform::DailyRewardClock::DaysSinceEpoch(2024, 1, 1)) << "the system date, in days";
    platform::DailyRewardClock::SetToday(42);
    EXPECT_EQ(platform::DailyRewardClock::Today(), 42);
    // The set day is static and would stay in force for later tests.
    platform::DailyRewardClock::UseSystemDate();
    EXPECT_EQ(platform::DailyRewardClock::Today(), system);
}

}  // namespace
