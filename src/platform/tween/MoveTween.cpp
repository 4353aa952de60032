/*
 * Interpolates from the position read at construction to the end point; once the target is gone,
 * Apply returns false and the tween ends without calling OnComplete.
 */
#include "platform/tween/MoveTween.h"

namespace platform {

MoveTween::MoveTween(engine::GameObject& target, const engine::Vec3& to, float duration)
    : Tween(duration), target_(&target), from_(target.GetTransform().Position()), to_(to) {}

bool MoveTween::Apply(float eased) {
    engine::GameObject* target = target_.Get();
    if (!target) return false;
    target->GetTransform().SetPosition(engine::Lerp(from_, to_, eased));
    return true;
}

}  // namespace platform
