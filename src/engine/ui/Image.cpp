/*
 * Limits an image's fill fraction to 0..1 both when it is set and when it is read.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN fails both of clamp's comparisons and would pass through, so it becomes 0 first.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

float Image::FillAmount() const { return Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace engine
