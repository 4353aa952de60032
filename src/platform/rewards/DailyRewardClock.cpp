#include "platform/rewards/DailyRewardClock.h"

#include <chrono>
#include <ctime>

namespace platform {

int DailyRewardClock::DaysSinceEpoch(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return static_cast<int>(date.time_since_epoch().count());
}

int DailyRewardClock::Today() {
    if (fixedDay_) return *fixedDay_;
    // The local date, not UTC: a new reward comes with the player's own midnight.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DaysSinceEpoch(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                          static_cast<unsigned>(local.tm_mday));
}

}  // namespace platform
