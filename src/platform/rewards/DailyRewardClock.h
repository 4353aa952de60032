#pragma once
#include <optional>

namespace platform {

// Which calendar day it is for the daily rewards: the player's local date, counted in days
// since 1970-01-01. Tests (and a tool that wants a fixed date) set the day by hand.
class DailyRewardClock {
public:
    static int Today();
    static void SetToday(int daysSinceEpoch) { fixedDay_ = daysSinceEpoch; }
    static void UseSystemDate() { fixedDay_.reset(); }

    // Days since 1970-01-01 of a civil date (proleptic Gregorian), e.g. for tests.
    static int DaysSinceEpoch(int year, unsigned month, unsigned day);

private:
    static inline std::optional<int> fixedDay_;
};

}  // namespace platform
