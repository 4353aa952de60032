#pragma once
#include "engine/object/Transform.h"

namespace platform {

// The direction an object faces on the ground plane, as a unit vector. Cameras, the reset and
// the kinematic drive all turn about the world's up axis, so they want the heading without the
// pitch and roll a jump or a crash gives the body.
inline engine::Vec3 FlatHeading(const engine::Transform& t) {
    constexpr float kNearlyVertical = 0.1f;
    const engine::Vec3 forward = t.Forward();
    engine::Vec3 flat{forward.x, 0, forward.z};
    if (flat.Length() < kNearlyVertical) {
        // Standing on its nose (or tail): the roof then points the way the car was heading
        // (or the opposite way).
        const engine::Vec3 up = t.Up();
        flat = forward.y < 0 ? engine::Vec3{up.x, 0, up.z} : engine::Vec3{-up.x, 0, -up.z};
    }
    return flat.Length() < 1e-6f ? engine::Vec3::Forward() : flat.Normalized();
}

}  // namespace platform
