#pragma once
// tweeny uses the fixed-width integers without including their header.
#include <cstdint>
#include <functional>

#include <tweeny/tweeny.h>

namespace platform {

// Which clock a tween runs on: game time follows the time scale, real time does not (a pause
// screen's slide-in keeps moving at time scale 0.001).
enum class TweenClock { Game, Real };

// The shape of a tween's progress. Every tween starts as OutQuad, 1 - (1 - t)^2: fast at first,
// settling gently, which is what a camera glide or a typed subtitle wants.
enum class TweenEase { OutQuad, Linear };

// One animation of a value from its start to its end over a duration. The progress curve is a
// tweeny tween from 0 to 1 through the chosen easing; each kind of tween applies the eased fraction
// to its own target (a position, an orientation, a counter). Advance() moves it on by seconds of
// its clock times its speed factor; a scene's TweenSystem does that once a frame.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // A factor on the clock: 0.3 makes a 1 s tween take 1 / 0.3 s. Negative counts as 0.
    Tween& SetSpeed(float factor);
    Tween& SetEase(TweenEase ease);
    Tween& SetClock(TweenClock clock);
    // Called once, right after the tween has applied its end value.
    Tween& OnComplete(std::function<void()> callback);

    // Moves the tween on by `seconds` of its clock (before the speed factor) and applies the value.
    void Advance(double seconds);
    // Ends the tween where it stands, without completing it.
    void Kill() { finished_ = true; }

    bool IsFinished() const { return finished_; }
    float Duration() const { return duration_; }
    float Speed() const { return speed_; }
    TweenClock Clock() const { return clock_; }
    TweenEase Ease() const { return ease_; }
    // The elapsed fraction of the duration, 0 to 1, before easing.
    float Progress() const;

protected:
    explicit Tween(float duration);
    // Applies the eased fraction to the target; false when the target is gone and the tween ends.
    virtual bool Apply(float eased) = 0;

private:
    // tweeny counts a curve in whole steps; this many keeps the eased value within 2e-5 of exact.
    static constexpr uint16_t kCurveSteps = 60000;

    tweeny::tween<float> curve_;
    std::function<void()> onComplete_;
    double elapsed_ = 0;  // seconds of the clock times the speed factor
    float duration_;
    float speed_ = 1;
    TweenClock clock_ = TweenClock::Game;
    TweenEase ease_ = TweenEase::OutQuad;
    bool finished_ = false;
};

}  // namespace platform
