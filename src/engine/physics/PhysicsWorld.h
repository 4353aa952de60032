#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class BulletBody;
class BulletContactTracker;

using BodyId = uint32_t;  // 0 is "no body"; ids are never reused within a world

enum class ShapeType { Box, Sphere };

// One collision shape in the body's frame; `center` offsets it from the body's origin.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    Vec3 center;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box only
    float radius = 0.5f;                  // sphere only
};

enum class BodyKind { Static, Dynamic, Kinematic };

struct BodyDef {
    BodyKind kind = BodyKind::Static;
    std::vector<ShapeDef> shapes;  // one or more; several make a compound
    float mass = 1;                // dynamic only; the centre of mass is the body's origin
    bool trigger = false;          // no contact response; reports trigger enter/stay/exit
    bool useGravity = true;
    float friction = 0.5f, restitution = 0, linearDamping = 0, angularDamping = 0.05f;
    Pose pose;
    void* user = nullptr;  // handed back by User(), never touched by the world
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Always a < b. relativeVelocity is velocity(a) - velocity(b): on an Enter, as it was just before
// the internal sub-step in which the two met (the impact speed); on a Stay or Exit, as it is
// after the step (zero when one of the two has been destroyed).
struct ContactEvent {
    ContactKind kind;
    BodyId a;
    BodyId b;
    Vec3 relativeVelocity;
};

struct RayHit {
    BodyId body = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// The rigid-body world of a scene, on Bullet. It knows bodies only by id; whoever creates one
// keeps its own link from the id (and the user pointer) back to whatever the body stands for.
//
// Contacts are gathered from Bullet's manifolds after each internal sub-step and handed out as
// events once Step() returns, so no game code ever runs inside the solver:
//  - a pair counts as touching in a Step if it touched (a contact point no further apart than a
//    few millimetres) in any of its sub-steps; Bullet looks for contacts before it moves the
//    bodies, so what a sub-step reports is where they stood when it began;
//  - TriggerEnter on the first touching Step, TriggerStay on every later Step that still touches
//    (not on the Enter Step itself), TriggerExit on the first Step that does not: because they
//    parted, one of them was destroyed, or a change of kind means they can no longer meet;
//  - a trigger reports any non-trigger body but never another trigger, and never a pair where
//    both are static; triggers push nothing and nothing pushes them;
//  - CollisionEnter / CollisionExit likewise for two non-trigger bodies;
//  - Events() is sorted by kind, then a, then b, so the same calls give the same events.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId CreateBody(const BodyDef& def);  // 0 (and an error line) when the def cannot be built
    void DestroyBody(BodyId id);            // its touching pairs end with an Exit at the next Step
    bool IsValid(BodyId id) const;
    void* User(BodyId id) const;

    Pose GetPose(BodyId id) const;
    // Teleports and wakes the body. A kinematic body is moved here: it sweeps to the pose over the
    // next Step, pushing dynamic bodies on its way.
    void SetPose(BodyId id, const Pose& pose);
    // A kinematic body's velocity comes from its moves; one set by hand is replaced at the next Step.
    Vec3 GetLinearVelocity(BodyId id) const;
    void SetLinearVelocity(BodyId id, const Vec3& velocity);
    Vec3 GetAngularVelocity(BodyId id) const;  // radians per second
    void SetAngularVelocity(BodyId id, const Vec3& velocity);
    void SetUseGravity(BodyId id, bool on);
    bool UsesGravity(BodyId id) const;
    void AddForce(BodyId id, const Vec3& force);  // newtons through the centre, for the next Step only
    void SetKinematic(BodyId id, bool on);        // dynamic <-> kinematic; static bodies stay static
    void SetGravity(const Vec3& gravity);         // default (0, -9.81, 0)

    // One fixed step of dt seconds, split into subSteps equal internal steps.
    void Step(float dt, int subSteps = 1);
    const std::vector<ContactEvent>& Events() const { return events_; }

    // Closest non-trigger body on the segment from..to, skipping `ignore`. Rays cast through
    // Native() with Bullet's stock callbacks skip triggers as well.
    bool Raycast(const Vec3& from, const Vec3& to, RayHit& hit, BodyId ignore = 0) const;

    btDiscreteDynamicsWorld& Native();  // for the raycast vehicle and other Bullet-level kits

private:
    BulletBody* Find(BodyId id) const;  // logs once per bad call
    void AddToWorld(BulletBody& body);
    void WakeBodiesAround(const BulletBody& body);
    void BeforeSubStep(int subStep, int subSteps);
    void FillCurrentVelocities();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<BulletContactTracker> contacts_;

    std::unordered_map<BodyId, std::unique_ptr<BulletBody>> bodies_;
    std::vector<BulletBody*> movers_;  // dynamic and kinematic bodies, in creation order
    std::vector<ContactEvent> events_;
    Vec3 gravity_{0, -9.81f, 0};
    BodyId nextId_ = 1;
};

}  // namespace engine
