#pragma once
#include "engine/math/Pose.h"

namespace engine {

// A 4x4 matrix in column-major order, as GL takes it. Our cameras look along +Z with +Y up and
// +X to the right of the screen; GL's view space looks along -Z, so View() mirrors Z.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(const Vec3& t);
    // Translation * rotation * scale: an object's placement in its parent.
    static Mat4 FromTrs(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // The view of an eye at `pose`, for GL (see above).
    static Mat4 View(const Pose& pose);
    // Vertical field of view in degrees.
    static Mat4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    // The inverse transpose of the upper 3x3, column-major, for normals under any scale.
    void NormalMatrix(float out[9]) const;
    // The inverse of a matrix whose last row is 0 0 0 1 (placements, bind poses).
    Mat4 AffineInverse() const;

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
