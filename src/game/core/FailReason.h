#pragma once
#include <string_view>

namespace game {

// Why a level was lost, as the fail dialog tells the player.
enum class FailReason { kUnknown, kTimeUp, kOutOfFuel, kWrecked, kCaught, kFellOff, kInWater };

// What the fail dialog shows for a reason: its title, its line and its icon (a UI sprite).
struct FailReasonText {
    FailReason reason;
    std::string_view title;
    std::string_view message;
    std::string_view icon;
};

inline constexpr FailReasonText kFailReasonTexts[] = {
    {FailReason::kUnknown, "LEVEL FAILED", "Better luck next time!", "ui/fail_icon"},
    {FailReason::kTimeUp, "TIME'S UP", "The countdown ran out.", "ui/icon_time_over"},
    {FailReason::kOutOfFuel, "OUT OF FUEL", "The tank ran dry.", "ui/icon_fuel_ended"},
    {FailReason::kWrecked, "WRECKED", "Your taxi took one hit too many.", "ui/icon_wrecked"},
    {FailReason::kCaught, "BUSTED", "Your taxi was wrecked in the chase.", "ui/icon_busted"},
    {FailReason::kFellOff, "FELL OFF", "Your taxi went over the edge.", "ui/icon_fell"},
    {FailReason::kInWater, "IN THE WATER", "Your taxi drove into the water.", "ui/icon_water"},
};

constexpr const FailReasonText& TextOf(FailReason reason) {
    for (const FailReasonText& text : kFailReasonTexts)
        if (text.reason == reason) return text;
    return kFailReasonTexts[0];
}

}  // namespace game
