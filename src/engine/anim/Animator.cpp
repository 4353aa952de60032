#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
const char* TypeLabel(int type) {
    static constexpr const char* kLabels[] = {"bool", "integer", "float", "trigger"};
    return kLabels[type];
}
float Clamp01(float w) { return std::clamp(w, 0.0f, 1.0f); }
}  // namespace

void Animator::LateUpdate() {
    if (!ikPass) return;
    GameObject* object = GetGameObject();
    // Index loop: a pose script may add components while we walk.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->Enabled() && !c->IsDestroyed()) c->OnAnimatorIK(0);
        if (!IsActiveAndEnabled()) return;
    }
}

const Animator::Param* Animator::Find(std::string_view name, ParamType type) const {
    for (const Param& p : params_)
        if (p.name == name) return p.type == type ? &p : nullptr;
    return nullptr;
}

Animator::Param* Animator::Set(std::string_view name, ParamType type) {
    for (Param& p : params_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        DebugLog::Error("Animator on {}: parameter {} is a {}, not a {}", GetGameObject() ? GetGameObject()->Path() : "",
                        name, TypeLabel(static_cast<int>(p.type)), TypeLabel(static_cast<int>(type)));
        return nullptr;
    }
    params_.push_back({std::string(name), type});
    return &params_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Set(name, ParamType::Bool)) p->intValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, ParamType::Bool);
    return p && p->intValue;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Set(name, ParamType::Int)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, ParamType::Int);
    return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Set(name, ParamType::Float)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, ParamType::Float);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Set(name, ParamType::Trigger)) p->intValue = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Set(name, ParamType::Trigger)) p->intValue = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(name, ParamType::Trigger);
    return p && p->intValue;
}

Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) {
    return goals_[std::clamp(static_cast<int>(goal), 0, static_cast<int>(goals_.size()) - 1)];
}
const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const {
    return goals_[std::clamp(static_cast<int>(goal), 0, static_cast<int>(goals_.size()) - 1)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) { Goal(goal).position = position; }
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Clamp01(weight); }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) { Goal(goal).rotation = rotation.Normalized(); }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Clamp01(weight); }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = Clamp01(weight); }

}  // namespace engine
