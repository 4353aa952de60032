#pragma once
#include <cstdint>

#include "engine/math/Pose.h"
#include "engine/object/TransformEpochs.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// derived from the parent chain on request and cached (see WorldStamp below).
class Transform {
public:
    Transform(GameObject& owner, TransformEpochs& epochs) : owner_(owner), epochs_(epochs) {}

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(const Quat& q) { localRotation_ = q.Normalized(); Touch(); }
    void SetLocalScale(const Vec3& s) { localScale_ = s; Touch(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Pose WorldPose() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetWorldPose(const Pose& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
    void LookAt(const Vec3& worldTarget);

    // Bumped by every change, so physics can tell when a script moved a body's object.
    uint64_t Version() const { return version_; }
    // Moves on whenever the world pose may have changed (this transform's or an ancestor's
    // change): the same stamp as last time means the same world pose.
    uint64_t WorldStamp() const { return verifiedAt_ == epochs_.writes ? worldStamp_ : Reverify(); }
    // Called when an object changes parent: every cached world pose may be stale.
    void HierarchyChanged() {
        ++epochs_.hierarchy;
        ++epochs_.writes;
    }
    GameObject& Owner() const { return owner_; }

private:
    void Touch() {
        ++version_;
        ++epochs_.writes;
    }
    const Transform* ParentTransform() const;
    // WorldStamp once something was written since this transform was last checked.
    uint64_t Reverify() const;

    GameObject& owner_;
    TransformEpochs& epochs_;  // the owning scene's
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    uint64_t version_ = 1;

    // World poses are asked for far more often than transforms change (physics, visibility,
    // drawing), so each transform keeps its last one with the inputs it came from: its own
    // version and its parent's stamp. Checking them walks up the chain with integer compares;
    // only a transform that, or whose ancestor, moved computes anew. A change of parent bumps
    // the scene's hierarchy epoch, which invalidates every cache of that scene.
    // With no write anywhere in the scene since a transform was last checked, it is still good:
    // a pass of reads (visibility, drawing) walks each chain once.
    mutable uint64_t verifiedAt_ = 0;
    mutable uint64_t cachedHierarchy_ = 0;
    mutable uint64_t cachedVersion_ = 0;
    mutable uint64_t cachedParentStamp_ = 0;
    mutable uint64_t worldStamp_ = 0;
    mutable Pose cachedWorld_;
    mutable Vec3 cachedScale_;
};

}  // namespace engine
