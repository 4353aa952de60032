#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// One body of a PhysicsWorld: its Bullet rigid body and shapes, and what the world remembers
// about it between calls. The rigid body's user pointer points back here, which is how a
// Bullet manifold finds out which ids it is about.
class BulletBody {
public:
    BulletBody(BodyId id, const BodyDef& def);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    // A sentence saying why `def` cannot be built, or nullptr when it can.
    static const char* ProblemWith(const BodyDef& def);
    // The body behind a Bullet object, or nullptr for objects added through Native() by others.
    static const BulletBody* Of(const btCollisionObject* object);

    BodyId Id() const { return id_; }
    BodyKind Kind() const { return kind_; }
    bool IsTrigger() const { return trigger_; }
    bool IsStatic() const { return kind_ == BodyKind::Static; }
    bool UsesGravity() const { return useGravity_; }
    void* User() const { return user_; }
    btRigidBody& Rigid() { return *rigid_; }
    const btRigidBody& Rigid() const { return *rigid_; }

    // Only while the body is out of the world: Bullet files bodies by kind when they are added.
    void SetKind(BodyKind kind);
    void SetUseGravity(bool on, const btVector3& worldGravity);
    int FilterGroup() const;
    int FilterMask() const;

    Pose CurrentPose() const;  // where the body is, or where a kinematic move is taking it
    void Teleport(const btTransform& pose);
    void MoveKinematic(const btTransform& target);
    void AddForce(const btVector3& force) { force_ += force; }

    // Per internal sub-step: remember the velocity contacts are measured against, push the
    // step's force again (Bullet clears forces after every internal step) and advance a
    // kinematic move to its share of the way.
    void PrepareSubStep(int subStep, int subSteps);
    void FinishStep();
    const Vec3& VelocityBeforeSubStep() const { return velocityBefore_; }

private:
    void BuildShapes(const std::vector<ShapeDef>& shapes);

    BodyId id_;
    BodyKind kind_;
    bool trigger_;
    bool useGravity_;
    float mass_;
    void* user_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // children first, compound last
    std::unique_ptr<btRigidBody> rigid_;
    btVector3 force_{0, 0, 0};
    Vec3 velocityBefore_;
    bool moving_ = false;  // a kinematic move is pending for the next Step
    btTransform moveFrom_, moveTo_;
};

}  // namespace engine
