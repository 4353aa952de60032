/*
 * Tells the player's vehicle by its tag; a null collider counts as no.
 */
#include "game/world/PickupTag.h"

#include "engine/physics/Collider.h"

namespace game {

bool PickupTag::IsPlayerVehicle(const engine::Collider* other) { return other && other->CompareTag(kPlayerVehicle); }

}  // namespace game
