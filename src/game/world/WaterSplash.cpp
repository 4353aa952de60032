/*
 * Emits a burst of particles on contact with water; a null collider or unset particle system does
 * nothing.
 */
#include "game/world/WaterSplash.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void WaterSplash::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Water")) return;
    if (engine::ParticleSystem* spray = splash.Get()) spray->Emit(count);
}

}  // namespace game
