#include "engine/render/Frustum.h"

#include <cmath>

#include "engine/math/Angle.h"

namespace engine {

Frustum::Plane Frustum::Through(const Vec3& point, const Vec3& inwardNormal) {
    Vec3 n = inwardNormal.Normalized();
    return {n, -n.Dot(point)};
}

Frustum::Frustum(const Pose& pose, const Lens& lens) {
    const Quat& q = pose.rotation;
    const Vec3 eye = pose.position;
    const Vec3 forward = q * Vec3::Forward();
    const Vec3 right = q * Vec3::Right();
    const Vec3 up = q * Vec3::Up();
    planes_[0] = Through(eye + forward * lens.nearClip, forward);
    planes_[1] = Through(eye + forward * lens.farClip, -forward);
    if (lens.orthographic) {
        float halfHeight = lens.orthographicSize;
        float halfWidth = halfHeight * lens.aspect;
        planes_[2] = Through(eye + right * halfWidth, -right);
        planes_[3] = Through(eye - right * halfWidth, right);
        planes_[4] = Through(eye + up * halfHeight, -up);
        planes_[5] = Through(eye - up * halfHeight, up);
        return;
    }
    // Side planes pass through the eye; their normals lean forward by the half angles.
    float halfV = lens.fieldOfView * 0.5f * kDegToRad;
    float tanV = std::tan(halfV);
    float tanH = tanV * lens.aspect;
    planes_[2] = Through(eye, forward * tanH - right);  // right edge
    planes_[3] = Through(eye, forward * tanH + right);  // left edge
    planes_[4] = Through(eye, forward * tanV - up);     // top edge
    planes_[5] = Through(eye, forward * tanV + up);     // bottom edge
}

bool Frustum::ContainsSphere(const Vec3& center, float radius) const {
    for (const Plane& p : planes_)
        if (p.normal.Dot(center) + p.offset < -radius) return false;
    return true;
}

bool Frustum::ContainsSweptSphere(const Vec3& center, float radius, const Vec3& sweep) const {
    // Distance to a plane changes linearly along the sweep: outside one plane at both ends is
    // outside it all the way.
    const Vec3 end = center + sweep;
    for (const Plane& p : planes_)
        if (p.normal.Dot(center) + p.offset < -radius && p.normal.Dot(end) + p.offset < -radius) return false;
    return true;
}

}  // namespace engine
