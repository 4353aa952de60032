#include "game/hud/CountdownFormat.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

std::string CountdownFormat::MinutesSeconds(float numSec) { return MinutesSeconds(numSec, engine::Time::DeltaTime()); }

std::string CountdownFormat::MinutesSeconds(float numSec, float frameTime) {
    float left = numSec - frameTime;
    if (!(std::fabs(left) < 1e9f)) left = 0;  // NaN or absurd values must not reach the int conversion
    const int minutes = static_cast<int>(left / 60);
    const int seconds = static_cast<int>(std::fmod(left, 60.0f));
    // "02 : 05" fits the small-string buffer, so the label costs no allocation per frame.
    std::string text = minutes < 10 ? "0" : "";
    text += std::to_string(minutes);
    text += seconds < 10 ? " : 0" : " : ";
    text += std::to_string(seconds);
    return text;
}

std::string CountdownFormat::Tenths(int tenths) {
    if (tenths < 0) tenths = 0;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace game
