#pragma once
#include "engine/math/Vec3.h"
#include "engine/render/ModelPose.h"

namespace engine {

// Reaches a hand or foot for a point: bends the middle joint (elbow, knee) until the chain is as
// long as the distance to the point, then swings the upper joint (shoulder, hip) to aim the
// chain at it, both in the chain's own plane. A point out of reach gets the chain straight
// towards it. `weight` 0..1 blends from the pose the clips gave. All in the model's space.
class TwoBoneIk {
public:
    static void Solve(ModelPose& pose, int upper, int middle, int end, const Vec3& target, float weight);
};

}  // namespace engine
