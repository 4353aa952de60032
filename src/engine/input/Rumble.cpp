/*
 * Drops unusable vibration requests, records the others and passes them to the backend if one is
 * set.
 */
#include "engine/input/Rumble.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Rumble::Request(float strength, float seconds) {
    if (!std::isfinite(strength) || !std::isfinite(seconds) || strength <= 0 || seconds <= 0) return;
    lastStrength_ = std::min(strength, 1.0f);
    ++requests_;
    // Rounded to the nearest millisecond.
    if (backend_) backend_->Play(lastStrength_, static_cast<int>(seconds * 1000 + 0.5f));
}

}  // namespace engine
