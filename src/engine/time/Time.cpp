/*
 * Advances the game and real clocks once per frame and guards the fixed step.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/time/TimeScaleRequests.h"

namespace engine {

void Time::SetFixedDeltaTime(float step) {
    // Written as a negation so that NaN is refused too.
    if (!(step > 0)) {
        DebugLog::Error("Time: fixed step must be above zero, got {}", step);
        return;
    }
    fixedDeltaTime_ = step;
}

void Time::Reset() {
    // Clear does nothing without requests, so the scale is also reset directly.
    TimeScaleRequests::Clear();
    timeScale_ = 1.0f;
    fixedDeltaTime_ = kDefaultFixedDeltaTime;
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = realTime_ = fixedTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(double realDelta, double maxDelta) {
    // A stall (a breakpoint, a slow load) must not turn into hundreds of catch-up steps.
    double real = std::clamp(realDelta, 0.0, maxDelta);
    unscaledDeltaTime_ = static_cast<float>(real);
    // A real 0.1 s at scale 0.5 adds 0.1 to real time and 0.05 to game time.
    double scaled = real * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    realTime_ += real;
    time_ += scaled;
    ++frameCount_;
}

}  // namespace engine
