#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// A world position and orientation: what physics bodies and transforms exchange.
struct Pose {
    Vec3 position;
    Quat rotation;
    constexpr bool operator==(const Pose&) const = default;
};

}  // namespace engine
