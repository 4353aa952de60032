#pragma once
#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned rectangle in UI space: x, y is the lower left corner, y grows upwards.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
