/*
 * Derives world pose and scale from the parent chain and caches them per transform. Reads go
 * through WorldStamp, which calls Reverify when the scene has seen a write since the last check.
 * World setters convert their value into the parent's space and store it as a local one, so only
 * local values are ever authoritative.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const { return WorldPose().position; }
Quat Transform::Rotation() const { return WorldPose().rotation; }

Pose Transform::WorldPose() const {
    WorldStamp();
    return cachedWorld_;
}

Vec3 Transform::LossyScale() const {
    WorldStamp();
    return cachedScale_;
}

uint64_t Transform::Reverify() const {
    const Transform* parent = ParentTransform();
    // Brings the parent up to date first, and through it every ancestor up to the root.
    const uint64_t parentStamp = parent ? parent->WorldStamp() : 0;
    verifiedAt_ = epochs_.writes;
    // Stamps are counted per transform, so an old and a new parent may both stand at 3; the
    // hierarchy epoch tells them apart.
    if (cachedHierarchy_ == epochs_.hierarchy && cachedVersion_ == version_ && cachedParentStamp_ == parentStamp)
        return worldStamp_;
    if (!parent) {
        cachedWorld_ = {localPosition_, localRotation_};
        cachedScale_ = localScale_;
    } else {
        const Pose& p = parent->cachedWorld_;  // fresh: its stamp was just taken
        // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 1 * 2 = 12.
        cachedWorld_ = {p.position + p.rotation * localPosition_.Scale(parent->cachedScale_),
                        (p.rotation * localRotation_).Normalized()};
        cachedScale_ = parent->cachedScale_.Scale(localScale_);
    }
    cachedHierarchy_ = epochs_.hierarchy;
    cachedVersion_ = version_;
    cachedParentStamp_ = parentStamp;
    return ++worldStamp_;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

void Transform::SetWorldPose(const Pose& world) {
    SetPosition(world.position);
    SetRotation(world.rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Pose p = WorldPose();
    return p.position + p.rotation * local.Scale(LossyScale());
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Pose p = WorldPose();
    Vec3 s = LossyScale();
    Vec3 local = p.rotation.Inverse() * (world - p.position);
    // An axis of zero scale cannot be inverted and yields 0: unrotated, offset (4, 5, 6) under
    // scale (2, 0, 1) gives (2, 0, 6).
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(local.x, s.x), safeDiv(local.y, s.y), safeDiv(local.z, s.z)};
}

void Transform::LookAt(const Vec3& worldTarget) {
    Vec3 dir = worldTarget - Position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (dir.Length() > 1e-6f) SetRotation(Quat::LookRotation(dir));
}

}  // namespace engine
