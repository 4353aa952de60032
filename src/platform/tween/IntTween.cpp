/*
 * Works out the integer for each step from the eased progress, stores it and hands it to the
 * callback.
 */
#include "platform/tween/IntTween.h"

#include <cmath>

namespace platform {

IntTween::IntTween(int from, int to, float duration, std::function<void(int)> onUpdate)
    : Tween(duration), onUpdate_(std::move(onUpdate)), from_(from), to_(to), value_(from) {}

double IntTween::RoundHalfToEven(double value) {
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5) return nearest;
    // Halving first leads to the even neighbour: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
    // round(1.75) = 4.
    return 2.0 * std::round(value / 2.0);
}

bool IntTween::Apply(float eased) {
    const double span = static_cast<double>(to_) - static_cast<double>(from_);
    value_ = from_ + static_cast<int>(RoundHalfToEven(span * eased));
    if (onUpdate_) onUpdate_(value_);
    return true;
}

}  // namespace platform
