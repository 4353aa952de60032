/*
 * Small value types for vector arithmetic, with no shared state. Most operations work component by
 * component and are constexpr; Length, and what is built on it, needs a square root at run time.
 * Quat and the touch code build on these types.
 */
#pragma once
#include <cmath>

namespace engine {

// A point or direction in metres, right-handed with Y up (the city's ground is the XZ plane).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares floats exactly: values that differ only by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Operand order matters: Right cross Up gives Forward, and swapping them gives its negative.
    constexpr Vec3 Cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vec3 Scale(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        float len = Length();
        // A length of 1e-8 or less gives the zero vector instead of a division by almost nothing;
        // Quat::LookRotation tests for that zero.
        return len > 1e-8f ? *this / len : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
// t is not clamped: from 2 to 4, t = 1.5 gives 5.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace engine
