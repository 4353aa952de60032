#pragma once
#include <string_view>

namespace engine {
class Collider;
}

namespace game {

// The player's vehicle, car or motorbike alike, is tagged "Bike"; pickups, gates and the stunt
// finish react to nothing else.
class PickupTag {
public:
    static constexpr std::string_view kPlayerVehicle = "Bike";

    // Whether the entering collider's own object carries the player's tag.
    static bool IsPlayerVehicle(const engine::Collider* other);
};

}  // namespace game
