#pragma once
#include "engine/object/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Makes its object's colliders a moving body: dynamic (driven by forces and contacts) or
// kinematic (moved by scripts, pushing dynamic bodies aside).
class Rigidbody final : public Component {
    CC_COMPONENT(Rigidbody)
public:
    void Reflect(FieldVisitor& v) override {
        v("mass", mass);
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
        v("drag", drag);
        v("angularDrag", angularDrag);
    }
    void OnEnable() override;
    void OnDisable() override;

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& v);
    void SetUseGravity(bool on);
    void SetKinematic(bool on);
    // Newtons, for the next physics step.
    void AddForce(const Vec3& force);
    // Moves the object and its body at once and stops it.
    void Teleport(const Pose& pose);

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;

private:
    friend class PhysicsSystem;
    BodyId body_ = 0;
};

// Pushes its object's Rigidbody with the same force every physics step.
class ConstantForce final : public Component {
    CC_COMPONENT(ConstantForce)
public:
    void Reflect(FieldVisitor& v) override { v("force", force); }
    void FixedUpdate() override;
    Vec3 force;
};

}  // namespace engine
