#pragma once
#include <vector>

#include "engine/render/Model.h"

namespace engine {

// One drawn model's current pose: every node's local placement, starting from the file's rest
// pose, which clips, wheels and IK change. The renderer turns it into bone matrices. Sized once
// for its model, so posing and drawing allocate nothing.
class ModelPose {
public:
    void Reset(const Model& model);
    bool IsFor(const Model& model) const { return model_ == &model; }
    const Model* For() const { return model_; }

    Vec3& Translation(int node) { return translations_[node]; }
    Quat& Rotation(int node) { return rotations_[node]; }
    Vec3& Scale(int node) { return scales_[node]; }
    const Quat& Rotation(int node) const { return rotations_[node]; }

    // Each node's placement in the model's space, parents first.
    const std::vector<Mat4>& NodeMatrices() const;
    // The matrix of every bone (Model::bones order) into out[0 .. bones.size()).
    void BoneMatrices(Mat4* out) const;
    // Where a vertex of the model's parts ends up in the model's space in this pose.
    Vec3 Skin(const MeshVertex& v) const;

    float switchedLights = 0;  // 0..1: how bright the switched glowing surfaces are

private:
    const Model* model_ = nullptr;
    std::vector<Vec3> translations_;
    std::vector<Quat> rotations_;
    std::vector<Vec3> scales_;
    mutable std::vector<Mat4> nodeMatrices_;
};

}  // namespace engine
