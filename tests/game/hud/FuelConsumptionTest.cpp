/*
 * Checks the fuel arithmetic without a scene: the amount burnt for a speed, throttle and time, and
 * the tank size of each vehicle, including input that is out of range or not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/hud/FuelConsumption.h"

namespace {

using game::FuelConsumption;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FuelConsumptionTest, BurnGoesWithTheDistanceAndTheThrottle) {
    struct Case {
        const char* what;
        float speed, throttle, seconds, burnt;
    };
    // The rows fit burnt = (0.1 * |speed| + 0.2 * |throttle|) * seconds, with the throttle limited
    // to 1. For 20, 0.5 and 2 s that is (2 + 0.1) * 2 = 4.2. A speed or throttle that is not a
    // number counts as 0, and a time that is not above zero burns nothing.
    const Case cases[] = {
        {"standing with no throttle", 0, 0, 5, 0},
        {"idling with the pedal down", 0, 1, 1, 0.2f},
        {"coasting burns by the metre", 10, 0, 1, 1},
        {"the same 10 m at twice the speed", 20, 0, 0.5f, 1},
        {"cruising at full throttle", 10, 1, 1, 1.2f},
        {"half throttle", 20, 0.5f, 2, 4.2f},
        {"reversing burns too", -5, -1, 2, 1.4f},
        {"a throttle past full counts as full", 0, 3, 1, 0.2f},
        {"a speed that is not a number", kNaN, 1, 1, 0.2f},
        {"a throttle that is not a number", 10, kNaN, 1, 1},
        {"no time", 30, 1, 0, 0},
        {"time running backwards", 30, 1, -1, 0},
        {"a time that is not a number", 30, 1, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(FuelConsumption::Burn(c.speed, c.throttle, c.seconds), c.burnt, 1e-5f);
    }
}

TEST(FuelConsumptionTest, EachVehicleHasTheTankOfItsFuelBar) {
    struct Case {
        int vehicle;
        float tank;
    };
    // Fuel bars 4, 8, 9, 11, 12, 14; numbers out of range read vehicle 1, as "CurrentTaxi" does.
    const Case cases[] = {{1, 200}, {2, 280}, {3, 300}, {4, 340}, {5, 360}, {6, 400}, {0, 200}, {7, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        EXPECT_EQ(FuelConsumption::TankSecondsOfVehicle(c.vehicle), c.tank);
    }
    // Bar numbers are limited at both ends, below 0 to bar 0 and above 14 to bar 14.
    EXPECT_EQ(FuelConsumption::TankSeconds(-2), FuelConsumption::TankSeconds(0));
    EXPECT_EQ(FuelConsumption::TankSeconds(20), FuelConsumption::TankSeconds(14));
}

}  // namespace
