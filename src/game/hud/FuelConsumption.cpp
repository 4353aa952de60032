/*
 * Turns a vehicle's fuel stat into a tank size in seconds, and a time step into the fuel it uses:
 * a share for distance plus a share for throttle.
 */
#include "game/hud/FuelConsumption.h"

#include <algorithm>
#include <cmath>

#include "game/core/VehicleStats.h"

namespace game {

namespace {
// Drops the sign, so reversing burns like driving forward; NaN and infinity count as 0, not as the
// limit.
float Magnitude(float value, float most) { return std::isfinite(value) ? std::min(std::fabs(value), most) : 0; }
}  // namespace

float FuelConsumption::TankSeconds(int fuelStat) {
    return kTankBase + kTankPerBar * static_cast<float>(std::clamp(fuelStat, 0, kMaxFuelBar));
}

float FuelConsumption::TankSecondsOfVehicle(int vehicle) { return TankSeconds(VehicleStats::Of(vehicle).fuel); }

float FuelConsumption::Burn(float speed, float throttle, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const float metres = Magnitude(speed, 1e4f) * seconds;
    return metres / kMetresPerFuelSecond + kThrottleBurn * Magnitude(throttle, 1) * seconds;
}

}  // namespace game
