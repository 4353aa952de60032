#include "platform/rewards/DailyRewardCalendar.h"

#include <algorithm>

namespace platform {

DailyRewardCalendar::State DailyRewardCalendar::At(int today, bool hasClaimed, int lastClaimDay, int streak,
                                                   int dayCount) {
    if (dayCount <= 0) return {0, 0, 0};
    // A stored run longer than the calendar (a shorter calendar in a later release) counts as complete.
    streak = std::clamp(streak, 0, dayCount);
    const bool complete = streak == dayCount;
    if (!hasClaimed) return {1, 1, 0};
    if (today <= lastClaimDay) return {0, complete ? 1 : streak + 1, streak};
    if (today == lastClaimDay + 1) {
        if (complete) return {1, 1, 0};
        return {streak + 1, streak + 1, streak};
    }
    return {1, 1, 0};  // a missed day starts the calendar over
}

}  // namespace platform
