/*
 * Turns a model's local node placements into model-space matrices, then into bone matrices and
 * skinned points. Reset must come first, as it sizes the arrays the other methods index. Matrices
 * are worked out afresh on every request, so pose changes need no dirty flag.
 */
#include "engine/render/ModelPose.h"

namespace engine {

void ModelPose::Reset(const Model& model) {
    model_ = &model;
    const size_t n = model.nodes.size();
    translations_.resize(n);
    rotations_.resize(n);
    scales_.resize(n);
    nodeMatrices_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        translations_[i] = model.nodes[i].translation;
        rotations_[i] = model.nodes[i].rotation;
        scales_[i] = model.nodes[i].scale;
    }
}

const std::vector<Mat4>& ModelPose::NodeMatrices() const {
    if (!model_) return nodeMatrices_;
    for (size_t i = 0; i < nodeMatrices_.size(); ++i) {
        const Mat4 local = Mat4::FromTrs(translations_[i], rotations_[i], scales_[i]);
        // The parent's matrix is read from this same pass, so parents must precede their children
        // in the node list.
        const int parent = model_->nodes[i].parent;
        nodeMatrices_[i] = parent >= 0 ? nodeMatrices_[parent] * local : local;
    }
    return nodeMatrices_;
}

void ModelPose::BoneMatrices(Mat4* out) const {
    if (!model_) return;
    const auto& nodes = NodeMatrices();
    for (size_t b = 0; b < model_->bones.size(); ++b) {
        const Model::Bone& bone = model_->bones[b];
        // The inverse bind applies first, taking the vertex into the bone's space before the node
        // places it.
        out[b] = bone.node >= 0 ? nodes[bone.node] * bone.inverseBind : Mat4{};
    }
}

Vec3 ModelPose::Skin(const MeshVertex& v) const {
    Mat4 bones[Model::kMaxBones];
    BoneMatrices(bones);
    const Vec3 p{v.px, v.py, v.pz};
    Vec3 out;
    for (int k = 0; k < 4; ++k)
        if (v.weights[k] > 0) out += bones[static_cast<int>(v.joints[k])].TransformPoint(p) * v.weights[k];
    return out;
}

}  // namespace engine
