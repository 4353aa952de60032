#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

// Counts an integer from `from` to `to`, calling `onUpdate` with the value on every step. The value
// is from + (to - from) x eased progress rounded to the nearest integer, halves to even, so a
// typewriter that shows the first N letters of a line never jumps ahead on an exact half.
class IntTween final : public Tween {
public:
    IntTween(int from, int to, float duration, std::function<void(int)> onUpdate);

    static double RoundHalfToEven(double value);

    int Value() const { return value_; }

protected:
    bool Apply(float eased) override;

private:
    std::function<void(int)> onUpdate_;
    int from_;
    int to_;
    int value_;
};

}  // namespace platform
