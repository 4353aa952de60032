#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

// Turns an object's world orientation to the Euler angles `to` (degrees), each angle the short way
// round: from a heading of 350 to one of 10 it turns 20 degrees through 0, never 340 back.
class RotateTween final : public Tween {
public:
    RotateTween(engine::GameObject& target, const engine::Vec3& toEuler, float duration);

    // The signed turn from `fromDegrees` to `toDegrees` that is at most half a circle, in -180..180.
    static float ShortestTurn(float fromDegrees, float toDegrees);

    const engine::Vec3& From() const { return from_; }
    // Per-axis turns, each within -180..180.
    const engine::Vec3& Turn() const { return turn_; }

protected:
    bool Apply(float eased) override;

private:
    engine::Ref<engine::GameObject> target_;
    engine::Vec3 from_;
    engine::Vec3 turn_;
};

}  // namespace platform
