#include "engine/anim/TwoBoneIk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

Quat WorldRotation(const ModelPose& pose, int node) {
    Quat q;
    for (int n = node; n >= 0; n = pose.For()->nodes[n].parent) q = pose.Rotation(n) * q;
    return q;
}

Vec3 Position(const ModelPose& pose, int node) { return pose.NodeMatrices()[node].Translation(); }

float AngleDegrees(const Vec3& a, const Vec3& b) {
    const float d = a.Normalized().Dot(b.Normalized());
    return std::acos(std::clamp(d, -1.0f, 1.0f)) * kDegrees;
}

// Turns `node` by `turn` given in the model's space, keeping its parent where it is.
void TurnInModelSpace(ModelPose& pose, int node, const Quat& turn, float weight) {
    const int parent = pose.For()->nodes[node].parent;
    const Quat parentWorld = parent >= 0 ? WorldRotation(pose, parent) : Quat();
    const Quat turned = (parentWorld.Inverse() * turn * parentWorld * pose.Rotation(node)).Normalized();
    pose.Rotation(node) = weight >= 1 ? turned : Slerp(pose.Rotation(node), turned, weight);
}

}  // namespace

void TwoBoneIk::Solve(ModelPose& pose, int upper, int middle, int end, const Vec3& target, float weight) {
    if (!pose.For() || upper < 0 || middle < 0 || end < 0 || weight <= 0) return;
    weight = std::min(weight, 1.0f);
    const Vec3 a = Position(pose, upper), b = Position(pose, middle), c = Position(pose, end);
    const float upperLength = (b - a).Length(), lowerLength = (c - b).Length();
    if (upperLength < 1e-4f || lowerLength < 1e-4f) return;
    const float reach = std::clamp((target - a).Length(), 0.01f, upperLength + lowerLength - 1e-3f);
    // The middle joint's inner angle that makes the chain `reach` long (law of cosines).
    const float cosWanted = (upperLength * upperLength + lowerLength * lowerLength - reach * reach) / (2 * upperLength * lowerLength);
    const float wanted = std::acos(std::clamp(cosWanted, -1.0f, 1.0f)) * kDegrees;
    const float now = AngleDegrees(a - b, c - b);
    Vec3 axis = (a - b).Cross(c - b);
    // A straight chain has no plane of its own: bend it about the upper joint's own X (knees
    // and elbows hinge that way on our figures).
    if (axis.Length() < 1e-5f) axis = WorldRotation(pose, upper) * Vec3::Right();
    TurnInModelSpace(pose, middle, Quat::AngleAxis(wanted - now, axis.Normalized()), weight);

    const Vec3 reached = Position(pose, end) - a, wantedDir = target - a;
    Vec3 swingAxis = reached.Cross(wantedDir);
    if (swingAxis.Length() < 1e-6f) return;
    TurnInModelSpace(pose, upper, Quat::AngleAxis(AngleDegrees(reached, wantedDir), swingAxis.Normalized()), weight);
}

}  // namespace engine
