#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class MeshRenderer;

// Drives a rigged figure: the model the object (or a child) draws. It keeps the parameters
// scripts set and picks the clip from them: the first bool parameter that is true and names a
// clip of the model (a customer's "Walk"), else `defaultClip`; a change fades over
// kFadeSeconds. Then the IK pass: each LateUpdate, with ikPass on, every enabled component of
// the object gets OnAnimatorIK(0), in component order, and sets its goals there as it would in
// any engine; goals with a weight are then reached by two-bone IK on the figure's arms and legs
// (UpperArm_L, Forearm_L, Hand_L and the like), their positions in world space.
//
// Parameters are typed by their first Set; setting one under another type logs an error and
// changes nothing. Reading a parameter that was never set gives false / 0. A trigger stays set
// until ResetTrigger (or until the state machine consumes it, once there is one).
class Animator final : public Component {
    CC_COMPONENT(Animator)
public:
    void Reflect(FieldVisitor& v) override {
        v("controller", controller);
        v("speed", speed);
        v("applyRootMotion", applyRootMotion);
        v("ikPass", ikPass);
        v("defaultClip", defaultClip);
    }
    void LateUpdate() override;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Weights are clamped to 0..1.
    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    Quat GetIKRotation(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vec3& position) { lookAtPosition_ = position; }
    Vec3 LookAtPosition() const { return lookAtPosition_; }
    void SetLookAtWeight(float weight);
    float LookAtWeight() const { return lookAtWeight_; }

    std::string controller;  // controller asset name
    float speed = 1;
    bool applyRootMotion = false;
    bool ikPass = false;
    std::string defaultClip;  // the clip played while no bool parameter names one
    static constexpr float kFadeSeconds = 0.25f;

    // The clip chosen on the last frame, or empty.
    const std::string& CurrentClip() const { return currentClip_; }

private:
    void PoseModel();
    void SolveGoals();
    MeshRenderer* Figure();
    enum class ParamType { Bool, Int, Float, Trigger };
    struct Param {
        std::string name;
        ParamType type;
        int intValue = 0;  // bool and trigger as 0/1
        float floatValue = 0;
    };
    struct IKGoal {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    const Param* Find(std::string_view name, ParamType type) const;
    Param* Set(std::string_view name, ParamType type);
    IKGoal& Goal(AvatarIKGoal goal);
    const IKGoal& Goal(AvatarIKGoal goal) const;

    std::vector<Param> params_;
    Ref<MeshRenderer> figure_;
    bool figureSought_ = false;
    std::string currentClip_;
    std::string previousClip_;
    double clipStart_ = 0;
    double previousStart_ = 0;
    std::array<IKGoal, 4> goals_{};
    Vec3 lookAtPosition_;
    float lookAtWeight_ = 0;
};

}  // namespace engine
