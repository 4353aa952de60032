/*
 * Fixes the start angles and a signed turn per axis at construction; each step then sets the start
 * plus the eased share of that turn.
 */
#include "platform/tween/RotateTween.h"

#include <cmath>

namespace platform {

RotateTween::RotateTween(engine::GameObject& target, const engine::Vec3& toEuler, float duration)
    : Tween(duration), target_(&target), from_(target.GetTransform().EulerAngles()) {
    turn_ = {ShortestTurn(from_.x, toEuler.x), ShortestTurn(from_.y, toEuler.y), ShortestTurn(from_.z, toEuler.z)};
}

float RotateTween::ShortestTurn(float fromDegrees, float toDegrees) {
    // The remainder keeps its sign and stays within one circle, so a single correction is enough:
    // from 10 to 350 it is 340, which becomes -20.
    float turn = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

bool RotateTween::Apply(float eased) {
    engine::GameObject* target = target_.Get();
    if (!target) return false;
    target->GetTransform().SetEulerAngles(from_ + turn_ * eased);
    return true;
}

}  // namespace platform
