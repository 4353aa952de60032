#pragma once

namespace platform {

// The rules of the reward calendar, apart from any screen or store. Days of the calendar are
// counted from 1. One reward can be claimed per calendar day, the days of a run in a row:
// - nothing claimed yet: day 1 is waiting;
// - claimed today: nothing until tomorrow, when the next day of the calendar is waiting;
// - claimed yesterday: the next day is waiting, or day 1 again once the calendar is complete;
// - a day missed (the last claim two or more days ago): the calendar starts again at day 1;
// - the date is earlier than the last claim (the clock was put back): nothing until the date has
//   passed the last claim again, so winding the clock back and forth gives nothing extra.
class DailyRewardCalendar {
public:
    struct State {
        int claimableDay = 0;  // the day that can be claimed now, 0 when none
        int nextDay = 1;       // the day the player is working towards (claimable now or tomorrow)
        int claimedDays = 0;   // days of the current run already claimed, shown as ticked
        bool operator==(const State&) const = default;
    };

    // `streak` is the last claimed day of the run (stored); `hasClaimed` false on a fresh install.
    static State At(int today, bool hasClaimed, int lastClaimDay, int streak, int dayCount);
};

}  // namespace platform
