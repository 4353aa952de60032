#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// Poses a figure's hands and feet on target points through its animator's inverse kinematics:
// in every IK pass, with ikActive on, all four goals get full position and rotation weight, and each
// goal whose target is set takes the target's world position and rotation.
class IkTargets final : public engine::Component {
    CC_COMPONENT(IkTargets)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnAnimatorIK(int layer) override;

    engine::Ref<engine::GameObject> leftFoot;
    engine::Ref<engine::GameObject> rightFoot;
    engine::Ref<engine::GameObject> leftHand;
    engine::Ref<engine::GameObject> rightHand;
    bool ikActive = false;
    engine::Ref<engine::Animator> animator;

private:
    static void PoseGoal(engine::Animator& animator, engine::AvatarIKGoal goal,
                         const engine::Ref<engine::GameObject>& target);
};

}  // namespace game
