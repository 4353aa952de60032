#pragma once
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class GameObject;
class Collider;
class Rigidbody;

// The bridge between a scene's objects and its physics world. Colliders and rigid bodies mark
// their object as changed; before each step the system (re)builds the bodies of changed objects,
// pushes moves made by scripts into the world, steps it, writes moved bodies back to their
// objects and then reports the step's contacts to the components of both objects.
class PhysicsSystem final : public SceneSystem {
public:
    explicit PhysicsSystem(Scene& scene);
    ~PhysicsSystem() override;

    void MarkChanged(GameObject& object);
    void OnFixedStep() override;
    PhysicsWorld& World() { return world_; }
    Rigidbody* BodyOwner(BodyId id) const;

private:
    struct Body {
        BodyId id = 0;
        Ref<GameObject> object;
        Ref<Collider> collider;   // the collider reported in contacts
        Ref<Rigidbody> rigidbody; // set for the object's moving body
        bool follows = true;      // moved with its object (static, kinematic, triggers)
        Pose lastPose;
        uint64_t lastStamp = 0;   // the object's world stamp when lastPose was taken
    };

    void Rebuild(GameObject& object);
    void RemoveBodiesOf(const GameObject* object);
    void PushMoves();
    void PullMoves();
    void Dispatch();
    const Body* Find(BodyId id) const;

    Scene& scene_;
    PhysicsWorld world_;
    // In the order of their ids, which only grow: a body is found by binary search, and
    // removing one keeps the order, so a structural change rebuilds no index (and allocates
    // nothing: a coin picked up mid-level costs no heap work).
    std::vector<Body> bodies_;
    std::vector<Ref<GameObject>> changed_;
};

}  // namespace engine
