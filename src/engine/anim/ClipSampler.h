#pragma once
#include "engine/render/Model.h"
#include "engine/render/ModelPose.h"

namespace engine {

// Samples a model's clips into a pose: linear keys, rotations by slerp, the time wrapped when
// the clip loops and held at its ends otherwise. A weight below 1 blends the clip over what the
// pose holds already, so a fade from one clip to the next is: sample the old one, then the new
// one with the fade's weight. Nothing allocates.
class ClipSampler {
public:
    static void Sample(const Model& model, const Model::Clip& clip, float time, bool loop, float weight, ModelPose& pose);
};

}  // namespace engine
