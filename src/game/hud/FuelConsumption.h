#pragma once

namespace game {

// How big a taxi's tank is and how fast driving empties it, in the fuel gauge's seconds.
// Fuel goes with the distance driven, plus a little for the pedal held down: a taxi revving
// against a wall drains slowly, one coasting burns by the metre, one standing with no throttle
// burns nothing. The tanks are sized so that the smallest (vehicle 1, 200 s) takes the built-in
// driver through the longest city level with about 30 % left, the margin the countdowns leave;
// a player who wanders far off the way runs dry first in the small cars.
class FuelConsumption {
public:
    static constexpr float kMetresPerFuelSecond = 10;  // 36 km/h burns a second of fuel per second
    static constexpr float kThrottleBurn = 0.2f;       // fuel seconds per second at full throttle
    static constexpr float kTankBase = 120;            // fuel seconds of a tank with no fuel stat
    static constexpr float kTankPerBar = 20;           // and for each segment of the garage's fuel bar
    static constexpr int kMaxFuelBar = 14;

    // The tank of a vehicle whose garage fuel bar has `fuelStat` segments (clamped to 0..14).
    static float TankSeconds(int fuelStat);
    // The tank of vehicle 1 to 6 (others read vehicle 1).
    static float TankSecondsOfVehicle(int vehicle);
    // Fuel burnt over `seconds` at `speed` m/s with the throttle at `throttle` (-1..1, backwards
    // too). A speed or throttle that is not a number adds nothing; no time burns nothing.
    static float Burn(float speed, float throttle, float seconds);
};

}  // namespace game
