#pragma once
#include "engine/math/Vec3.h"

namespace engine {

// Linear RGBA, each 0..1. Components keep colour as a Vec3 plus an alpha field, which is what
// scene files can hold; materials hold the four together.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Vec3& rgb, float a_ = 1) : r(rgb.x), g(rgb.y), b(rgb.z), a(a_) {}

    constexpr Vec3 Rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
