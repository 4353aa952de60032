#pragma once
#include <numbers>

namespace engine {

// Degrees are what scenes and designers speak; radians are what the maths libraries take.
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace engine
