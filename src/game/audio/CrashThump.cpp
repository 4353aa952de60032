/*
 * Scales the gain and pitch of one audio source by the collision's relative speed.
 */
#include "game/audio/CrashThump.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace game {

void CrashThump::OnCollisionEnter(const engine::Collision& collision) {
    engine::AudioSource* thump = sound.Get();
    const float impact = collision.relativeVelocity.Length();
    if (!thump || impact < minImpactSpeed || engine::Time::Now() - lastThump_ < coolDown) return;
    lastThump_ = engine::Time::Now();
    // With the default fields, 8 m/s gives (8 - 2) / 12 = 0.5, so gain 0.65 and pitch 1.0.
    const float share = std::clamp((impact - minImpactSpeed) / std::max(fullImpactSpeed - minImpactSpeed, 0.1f), 0.0f, 1.0f);
    thump->gain = 0.3f + 0.7f * share;
    thump->pitch = 1.15f - 0.3f * share;
    thump->Play();
}

}  // namespace game
