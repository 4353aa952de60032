/*
 * Chooses a clip from named parameters, poses the figure's model with it, then bends arms and legs
 * towards the goals that have a weight. Scripts write `params_` and `goals_` at any time, and
 * LateUpdate reads them once per call. PoseModel has to come first, because the OnAnimatorIK
 * handlers and SolveGoals build on the pose the clips have just written. The setters go through
 * Set, which creates a parameter on first use; the getters go through Find, which never adds one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/ClipSampler.h"
#include "engine/anim/TwoBoneIk.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The labels stand in the order of ParamType, because Set passes the enum's number as the index. A
// new parameter type needs its label at the same position, or the lookup reads the wrong entry or
// past the end.
const char* TypeLabel(int type) {
    static constexpr const char* kLabels[] = {"bool", "integer", "float", "trigger"};
    return kLabels[type];
}
float Clamp01(float w) { return std::clamp(w, 0.0f, 1.0f); }

// The joints each IK goal moves, upper to end, in AvatarIKGoal order.
constexpr const char* kChains[4][3] = {{"Thigh_L", "Shin_L", "Foot_L"},
                                       {"Thigh_R", "Shin_R", "Foot_R"},
                                       {"UpperArm_L", "Forearm_L", "Hand_L"},
                                       {"UpperArm_R", "Forearm_R", "Hand_R"}};
}  // namespace

MeshRenderer* Animator::Figure() {
    // The flag, not the result, marks the search as done, so a search that found nothing is not
    // repeated on later frames.
    if (!figureSought_) {
        figureSought_ = true;
        figure_.Reset(GetGameObject()->GetComponentInChildren<MeshRenderer>(false));
    }
    return figure_.Get();
}

void Animator::PoseModel() {
    MeshRenderer* figure = Figure();
    const Model* model = figure ? figure->GetModel() : nullptr;
    if (!model || model->clips.empty()) return;
    const std::string* chosen = &defaultClip;
    // `params_` keeps the order in which names were first set. If two bools are true and both name
    // clips, the one first set wins, whichever was switched on last. A true bool that names no
    // clip of this model is passed over.
    for (const Param& p : params_)
        if (p.type == ParamType::Bool && p.intValue != 0 && model->ClipIndex(p.name) >= 0) {
            chosen = &p.name;
            break;
        }
    const double now = Time::Now();
    if (*chosen != currentClip_) {
        // The old clip takes its start time along, so it runs on from where it was while it fades
        // instead of jumping to its beginning. Only one clip back is kept: a second change during
        // a fade drops the oldest one. On the very first choice `previousClip_` is empty and
        // nothing is faded out.
        previousClip_ = currentClip_;
        previousStart_ = clipStart_;
        currentClip_ = *chosen;
        clipStart_ = now;
    }
    ModelPose* pose = figure->Pose();
    // Clip time is worked out afresh from the start time: 3 s after the start at speed 2 the clip
    // is sampled at 6 s, which the loop flag then wraps. A name without a clip leaves the pose as
    // it is.
    const auto sample = [&](const std::string& name, double start, float weight) {
        const int clip = model->ClipIndex(name);
        if (clip >= 0)
            ClipSampler::Sample(*model, model->clips[static_cast<size_t>(clip)], static_cast<float>((now - start) * speed), true,
                                weight, *pose);
    };
    // 0.1 s after a change the fade is 0.4: the old clip is written at full weight, then the new
    // one is blended 0.4 over it, so the order of the two calls matters. On the frame of the
    // change the fade is 0 and only the old clip shows; from 0.25 s on the old one is no longer
    // sampled.
    const float fade = std::min(1.0f, static_cast<float>(now - clipStart_) / kFadeSeconds);
    if (!previousClip_.empty() && fade < 1) sample(previousClip_, previousStart_, 1);
    sample(currentClip_, clipStart_, fade);
}

void Animator::SolveGoals() {
    MeshRenderer* figure = Figure();
    const Model* model = figure ? figure->GetModel() : nullptr;
    if (!model) return;
    ModelPose* pose = nullptr;
    Mat4 toModel;
    for (int g = 0; g < 4; ++g) {
        const IKGoal& goal = goals_[static_cast<size_t>(g)];
        if (goal.positionWeight <= 0) continue;
        // The pose and the inverse matrix are fetched at the first goal with a weight and shared
        // by the rest, so a frame without goals pays for neither.
        if (!pose) {
            pose = figure->Pose();
            const Transform& t = figure->GetTransform();
            // Goals are in world space but the solver works in the model's. For an unrotated,
            // unscaled figure at (10, 0, 0), a goal at (10, 1, 0) becomes (0, 1, 0).
            toModel = Mat4::FromTrs(t.Position(), t.Rotation(), t.LossyScale()).AffineInverse();
        }
        // Solve returns without touching the pose when any of the three node indices is negative.
        TwoBoneIk::Solve(*pose, model->NodeIndex(kChains[g][0]), model->NodeIndex(kChains[g][1]), model->NodeIndex(kChains[g][2]),
                         toModel.TransformPoint(goal.position), goal.positionWeight);
    }
}

void Animator::LateUpdate() {
    PoseModel();
    if (!ikPass) return;
    GameObject* object = GetGameObject();
    // Index loop: a pose script may add components while we walk.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->Enabled() && !c->IsDestroyed()) c->OnAnimatorIK(0);
        // A handler may disable or destroy this animator or its object, so this is checked after
        // each one, and the goals are then left unsolved for the frame.
        if (!IsActiveAndEnabled()) return;
    }
    // Runs after the last handler, so where several set the same goal the last one counts. Goals
    // are not cleared afterwards: a limb keeps reaching until its weight is set to 0.
    SolveGoals();
}

const Animator::Param* Animator::Find(std::string_view name, ParamType type) const {
    // A name belongs to one type only, so the first match settles the search. Under another type
    // the getter gives its default without logging, unlike Set.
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
    // This may move the whole array, so a pointer from Set or Find holds only until the next new
    // parameter. The callers here use it at once and do not store it.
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
    // Resetting a trigger that was never set creates it, and so fixes the name's type as a
    // trigger.
    if (Param* p = Set(name, ParamType::Trigger)) p->intValue = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(name, ParamType::Trigger);
    return p && p->intValue;
}

Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) {
    // An enum value cast from a number out of range lands on the nearest goal instead of outside
    // the array: 7 becomes 3, the right hand.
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
