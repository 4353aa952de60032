/*
 * Fetches the animator once at start, then on each IK pass gives the goals full weight and copies
 * the targets' poses to them.
 */
#include "game/world/IkTargets.h"

namespace game {

void IkTargets::Reflect(engine::FieldVisitor& v) {
    v("leftFoot", leftFoot);
    v("rightFoot", rightFoot);
    v("leftHand", leftHand);
    v("rightHand", rightHand);
    v("ikActive", ikActive);
}

void IkTargets::Start() { animator.Reset(GetComponent<engine::Animator>()); }

void IkTargets::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    // Covers an object without an Animator as well as IK switched off; in both cases the pass
    // changes nothing.
    if (!a || !ikActive) return;
    using Goal = engine::AvatarIKGoal;
    // Weights are set for all four goals before any pose, whether or not a target is set.
    for (Goal goal : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        a->SetIKPositionWeight(goal, 1);
        a->SetIKRotationWeight(goal, 1);
    }
    PoseGoal(*a, Goal::LeftHand, leftHand);
    PoseGoal(*a, Goal::RightHand, rightHand);
    PoseGoal(*a, Goal::RightFoot, rightFoot);
    PoseGoal(*a, Goal::LeftFoot, leftFoot);
}

void IkTargets::PoseGoal(engine::Animator& animator, engine::AvatarIKGoal goal,
                     const engine::Ref<engine::GameObject>& target) {
    const engine::GameObject* t = target.Get();
    // An unset target skips only its own goal; the other limbs are still posed.
    if (!t) return;
    animator.SetIKPosition(goal, t->GetTransform().Position());
    animator.SetIKRotation(goal, t->GetTransform().Rotation());
}

}  // namespace game
