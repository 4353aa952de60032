/*
 * Looks up the animator once at start, then in each inverse kinematics pass sets the goal weights
 * and moves the goals to their targets.
 */
#include "game/world/SetIk.h"

namespace game {

void SetIk::Reflect(engine::FieldVisitor& v) {
    v("l_foot", l_foot);
    v("r_foot", r_foot);
    v("l_hand", l_hand);
    v("r_hand", r_hand);
    v("isIK", isIK);
}

void SetIk::Start() { animator.Reset(GetComponent<engine::Animator>()); }

void SetIk::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    // With isIK off, the pass returns before touching the weights; it does not set them back to 0.
    if (!a || !isIK) return;
    using Goal = engine::AvatarIKGoal;
    for (Goal goal : {Goal::RightHand, Goal::LeftHand, Goal::RightFoot, Goal::LeftFoot}) {
        a->SetIKPositionWeight(goal, 1);
        a->SetIKRotationWeight(goal, 1);
    }
    PoseGoal(*a, Goal::LeftHand, l_hand);
    PoseGoal(*a, Goal::RightHand, r_hand);
    PoseGoal(*a, Goal::RightFoot, r_foot);
    PoseGoal(*a, Goal::LeftFoot, l_foot);
}

void SetIk::PoseGoal(engine::Animator& animator, engine::AvatarIKGoal goal,
                     const engine::Ref<engine::GameObject>& target) {
    const engine::GameObject* t = target.Get();
    // A goal without a target is skipped here, though its weights were already set to 1.
    if (!t) return;
    animator.SetIKPosition(goal, t->GetTransform().Position());
    animator.SetIKRotation(goal, t->GetTransform().Rotation());
}

}  // namespace game
