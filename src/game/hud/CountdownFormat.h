#pragma once
#include <string>

namespace game {

// The countdown's text: "MM : SS", minutes without an upper limit.
class CountdownFormat {
public:
    // Formats `numSec` less the current frame's (scaled) duration, so the label runs one frame
    // ahead of the counter and shows "00 : 00" on the frame the countdown reaches zero.
    static std::string MinutesSeconds(float numSec);
    // The same with the frame time given, for callers that know it.
    static std::string MinutesSeconds(float numSec, float frameTime);
    // Tenths of a second as seconds with one decimal: 254 is "25.4 s".
    static std::string Tenths(int tenths);
};

}  // namespace game
