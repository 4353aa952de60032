/*
 * Builds quaternions from an axis, Euler angles or a view direction, then combines, blends and
 * measures them. Products apply the right operand first, which gives Euler its order. Rotating a
 * vector, Slerp and AngleBetween expect unit quaternions; a near-zero forward or quaternion falls
 * back to the identity.
 */
#include "engine/math/Quat.h"

#include "engine/math/Angle.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Y gives y = w = 0.707.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(const Vec3& d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.Length() < 1e-6f) return Identity();
    Vec3 r = up.Cross(f).Normalized();
    // Looking straight up or down with the default up leaves no cross product, so X stands in.
    if (r.Length() < 1e-6f) r = Vec3::Right();
    Vec3 u = f.Cross(r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // In each branch s is four times the component taken from the diagonal, chosen to keep the
    // divisor away from zero. A half turn about Y has trace -1 and m11 = 1, so the third branch
    // runs with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): pitch about X from the forward axis' height, then yaw and roll.
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near straight up or down, yaw and roll turn about the same axis and can't be told apart, so
    // roll is 0 and yaw takes the whole turn.
    if (std::fabs(sinPitch) > 0.9999f) {
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    } else {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

Quat Quat::Normalized() const {
    float len = std::sqrt(Dot(*this));
    if (len < 1e-8f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float cosTheta = a.Dot(b);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // sin(theta) nears zero here, so a straight blend avoids dividing by it.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float AngleBetween(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from making acos
    // return NaN.
    float d = std::min(std::fabs(a.Dot(b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
