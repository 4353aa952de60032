#pragma once
#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion for orientations. Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), so that a yaw alone turns an object about the up axis.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    static Quat Euler(const Vec3& degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // The rotation that looks along `forward` with `up` as near to up as it can be.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());

    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    constexpr bool operator==(const Quat&) const = default;
    float Dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

// Shortest-arc spherical interpolation.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two orientations.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace engine
