#include "platform/tween/Tween.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace platform {

Tween::Tween(float duration)
    : curve_(tweeny::from(0.0f).to(1.0f).during(kCurveSteps).via(tweeny::easing::quadraticOut)),
      duration_(std::max(duration, 0.0f)) {}

Tween& Tween::SetSpeed(float factor) {
    speed_ = std::max(factor, 0.0f);
    return *this;
}

Tween& Tween::SetEase(TweenEase ease) {
    ease_ = ease;
    if (ease == TweenEase::Linear)
        curve_.via(tweeny::easing::linear);
    else
        curve_.via(tweeny::easing::quadraticOut);
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    clock_ = clock;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::Progress() const {
    if (duration_ <= 0) return elapsed_ > 0 || finished_ ? 1.0f : 0.0f;
    // The same tolerance as the routine waits: a 1 s tween stepped in 1/60 s frames ends on the
    // 60th frame, not one frame late through rounding.
    if (elapsed_ + engine::Time::kEpsilon >= duration_) return 1.0f;
    return static_cast<float>(elapsed_ / duration_);
}

void Tween::Advance(double seconds) {
    if (finished_) return;
    elapsed_ += std::max(seconds, 0.0) * speed_;
    if (duration_ <= 0) elapsed_ = 1;  // a zero-length tween jumps to its end on its first step
    const float progress = Progress();
    if (!Apply(curve_.seek(progress))) {
        finished_ = true;
        return;
    }
    if (progress < 1.0f) return;
    finished_ = true;
    if (onComplete_) onComplete_();
}

}  // namespace platform
