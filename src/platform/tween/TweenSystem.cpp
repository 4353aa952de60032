/*
 * Makes tweens, holds them in one list and advances them once per late frame. Move, Rotate and
 * Integer pass each new tween through Add, which stamps it with the current frame number, and
 * return the same shared pointer, so caller and list own it together. OnLateFrame skips entries
 * stamped with the running frame and drops the finished ones at the end.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace platform {

TweenSystem::TweenSystem(engine::Scene&) { tweens_.reserve(32); }

std::shared_ptr<MoveTween> TweenSystem::Move(engine::GameObject& target, const engine::Vec3& to, float duration) {
    auto tween = std::make_shared<MoveTween>(target, to, duration);
    Add(tween);
    return tween;
}

std::shared_ptr<RotateTween> TweenSystem::Rotate(engine::GameObject& target, const engine::Vec3& toEuler,
                                                 float duration) {
    auto tween = std::make_shared<RotateTween>(target, toEuler, duration);
    Add(tween);
    return tween;
}

std::shared_ptr<IntTween> TweenSystem::Integer(int from, int to, float duration, std::function<void(int)> onUpdate) {
    auto tween = std::make_shared<IntTween>(from, to, duration, std::move(onUpdate));
    Add(tween);
    return tween;
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    // A null tween is dropped here, which lets the loops below dereference entries unchecked.
    if (tween) tweens_.push_back({std::move(tween), engine::Time::FrameCount()});
}

void TweenSystem::KillAll() {
    for (Entry& e : tweens_) e.tween->Kill();
}

size_t TweenSystem::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.tween->IsFinished(); }));
}

void TweenSystem::OnLateFrame() {
    const int64_t frame = engine::Time::FrameCount();
    // Index loop over this frame's tweens: a completion callback may start another tween.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Points at the tween, not its entry: a callback that adds a tween may reallocate tweens_.
        Tween* tween = tweens_[i].tween.get();
        if (tween->IsFinished() || tweens_[i].madeInFrame == frame) continue;
        const bool real = tween->Clock() == TweenClock::Real;
        tween->Advance(real ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
    }
    // Erasing waits until the loop is over, so the indices above stay valid.
    std::erase_if(tweens_, [](const Entry& e) { return e.tween->IsFinished(); });
}

}  // namespace platform
