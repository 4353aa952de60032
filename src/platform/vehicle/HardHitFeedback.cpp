/*
 * Filters collisions by speed and cool-down, then lets one strength value drive the camera shake,
 * the rumble and the spark burst alike.
 */
#include "platform/vehicle/HardHitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Rumble.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleKit.h"

namespace platform {

void HardHitFeedback::OnCollisionEnter(const engine::Collision& collision) {
    const float impact = collision.relativeVelocity.Length();
    const double now = engine::Time::Now();
    // A blow dropped here leaves lastHit_ alone, so the cool-down runs from the last accepted hit
    // and steady scraping cannot prolong it.
    if (impact < minImpactSpeed || now - lastHit_ < coolDown) return;
    lastHit_ = now;
    // With the default speeds, 11 m/s gives a share of 0.5 and a strength of 0.7. The 0.1 floor
    // keeps the divisor positive if fullImpactSpeed is not above minImpactSpeed.
    const float share = std::clamp((impact - minImpactSpeed) / std::max(fullImpactSpeed - minImpactSpeed, 0.1f), 0.0f, 1.0f);
    const float strength = 0.4f + 0.6f * share;
    if (FollowCamera* camera = VehicleKit::FollowCameraOf(GetScene())) camera->Shake(kShakeMetres * strength, kShakeSeconds);
    engine::Rumble::Request(strength, kRumbleSeconds);
    Spark(collision.relativeVelocity, strength);
}

// The blow's direction (our velocity against the other's) seen from the car, flattened and
// pushed out to the side of its box that it crosses, at mid height.
void HardHitFeedback::Spark(const engine::Vec3& towardsHit, float strength) {
    engine::ParticleSystem* shower = sparks.Get();
    if (!shower) return;
    const engine::Transform& car = GetTransform();
    engine::Vec3 local = car.Rotation().Inverse() * towardsHit;
    local.y = 0;
    // Dividing by the larger ratio puts the point on the box side: (3, 0, 4) with half extents 0.9
    // and 2.2 gives 3.33, hence x 0.9, z 1.2. The floor avoids dividing by zero for a vertical
    // blow.
    const float reach = std::max({std::fabs(local.x) / halfExtents.x, std::fabs(local.z) / halfExtents.z, 1e-4f});
    const engine::Vec3 edge{local.x / reach, halfExtents.y, local.z / reach};
    shower->GetTransform().SetPosition(car.Position() + car.Rotation() * edge);
    shower->Emit(std::max(1, static_cast<int>(static_cast<float>(sparkCount) * strength)));
}

}  // namespace platform
