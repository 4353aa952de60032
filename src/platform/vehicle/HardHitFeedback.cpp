#include "platform/vehicle/HardHitFeedback.h"

#include <algorithm>

#include "engine/input/Rumble.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleKit.h"

namespace platform {

void HardHitFeedback::OnCollisionEnter(const engine::Collision& collision) {
    const float impact = collision.relativeVelocity.Length();
    const double now = engine::Time::Now();
    if (impact < minImpactSpeed || now - lastHit_ < coolDown) return;
    lastHit_ = now;
    const float share = std::clamp((impact - minImpactSpeed) / std::max(fullImpactSpeed - minImpactSpeed, 0.1f), 0.0f, 1.0f);
    const float strength = 0.4f + 0.6f * share;
    if (FollowCamera* camera = VehicleKit::FollowCameraOf(GetScene())) camera->Shake(kShakeMetres * strength, kShakeSeconds);
    engine::Rumble::Request(strength, kRumbleSeconds);
}

}  // namespace platform
