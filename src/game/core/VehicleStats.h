#pragma once
#include <array>

namespace game {

// What sets the six garage vehicles apart, by vehicle number (1 to 6): the garage draws its
// price tags and stat bars from here, and a level sizes the taxi's tank from the same fuel stat.
class VehicleStats {
public:
    static constexpr int kVehicleCount = 6;

    struct Stats {
        int price;         // coins
        int acceleration;  // stat bars, 0 to 14 segments
        int control;
        int strength;
        int fuel;
    };

    // Numbers outside 1 to 6 read vehicle 1, as the saved "CurrentTaxi" does.
    static constexpr const Stats& Of(int vehicle) {
        return kTable[vehicle >= 1 && vehicle <= kVehicleCount ? vehicle - 1 : 0];
    }

private:
    static constexpr std::array<Stats, kVehicleCount> kTable = {{
        {0, 4, 3, 5, 4},
        {500, 4, 6, 7, 8},
        {800, 11, 9, 10, 9},
        {1000, 10, 12, 11, 11},
        {1500, 13, 13, 13, 12},
        {2000, 11, 14, 12, 14},
    }};
};

}  // namespace game
