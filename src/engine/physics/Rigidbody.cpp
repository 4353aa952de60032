/*
 * Forwards a component's velocity, gravity and force calls to the physics world, which is looked
 * up through the scene on every call. With no scene, no physics system or a body_ of 0, velocity
 * reads give zero, and velocities and forces are dropped silently. Enabling, disabling and
 * switching kinematic leave the body alone and mark the object as changed with the physics system.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
PhysicsWorld* WorldOf(const Component& c) {
    Scene* scene = c.GetScene();
    PhysicsSystem* physics = scene ? scene->FindSystem<PhysicsSystem>() : nullptr;
    return physics ? &physics->World() : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() { GetScene()->System<PhysicsSystem>().MarkChanged(*GetGameObject()); }

// Unlike OnEnable, this accepts a scene without a physics system and then does nothing.
void Rigidbody::OnDisable() {
    if (auto* physics = GetScene()->FindSystem<PhysicsSystem>()) physics->MarkChanged(*GetGameObject());
}

Vec3 Rigidbody::Velocity() const {
    PhysicsWorld* w = WorldOf(*this);
    return w && body_ ? w->GetLinearVelocity(body_) : Vec3{};
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (PhysicsWorld* w = WorldOf(*this); w && body_) w->SetLinearVelocity(body_, v);
}

Vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* w = WorldOf(*this);
    return w && body_ ? w->GetAngularVelocity(body_) : Vec3{};
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    if (PhysicsWorld* w = WorldOf(*this); w && body_) w->SetAngularVelocity(body_, v);
}

// The field changes even without a body; an existing body gets the value at once, with no
// MarkChanged.
void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (PhysicsWorld* w = WorldOf(*this); w && body_) w->SetUseGravity(body_, on);
}

void Rigidbody::SetKinematic(bool on) {
    if (isKinematic == on) return;
    isKinematic = on;
    // Kinematic bodies follow their object; the body is rebuilt to change who moves whom.
    if (auto* physics = GetScene()->FindSystem<PhysicsSystem>()) physics->MarkChanged(*GetGameObject());
}

void Rigidbody::AddForce(const Vec3& force) {
    if (PhysicsWorld* w = WorldOf(*this); w && body_) w->AddForce(body_, force);
}

// Both velocities are zeroed so that motion from before the jump does not carry on.
void Rigidbody::Teleport(const Pose& pose) {
    GetTransform().SetWorldPose(pose);
    SetVelocity({});
    SetAngularVelocity({});
}

void ConstantForce::FixedUpdate() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(force);
}

}  // namespace engine
