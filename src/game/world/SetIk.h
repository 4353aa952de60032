#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// Poses a figure's hands and feet on target points through its animator's inverse kinematics:
// in every IK pass, with isIK on, all four goals get full position and rotation weight, and each
// goal whose target is set takes the target's world position and rotation.
class SetIk final : public engine::Component {
    CC_COMPONENT(SetIk)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnAnimatorIK(int layer) override;

    engine::Ref<engine::GameObject> l_foot;
    engine::Ref<engine::GameObject> r_foot;
    engine::Ref<engine::GameObject> l_hand;
    engine::Ref<engine::GameObject> r_hand;
    bool isIK = false;
    engine::Ref<engine::Animator> animator;

private:
    static void PoseGoal(engine::Animator& animator, engine::AvatarIKGoal goal,
                         const engine::Ref<engine::GameObject>& target);
};

}  // namespace game
