#pragma once

namespace game {

// What the built-in driver does with the player's controls this frame: the stick (steer -1..1,
// right positive), the pedal axis (throttle -1..1; negative brakes while rolling forward and
// reverses once stopped) and the hand brake.
struct DriveControls {
    float steer = 0;
    float throttle = 0;
    bool handBrake = false;

    static DriveControls Hold() { return {0, 0, true}; }
};

}  // namespace game
