#pragma once
#include "engine/object/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A collision shape on a scene object. Without a Rigidbody on the object it is static scenery
// (moved only when a script moves its object); a trigger reports overlaps and pushes nothing.
class Collider : public Component {
public:
    void Reflect(FieldVisitor& v) override {
        v("isTrigger", isTrigger);
        v("center", center);
    }
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the object's frame, scaled by the object's scale.
    virtual ShapeDef Shape() const = 0;

    bool isTrigger = false;
    Vec3 center;
};

class BoxCollider final : public Collider {
    CC_COMPONENT(BoxCollider)
public:
    void Reflect(FieldVisitor& v) override {
        Collider::Reflect(v);
        v("size", size);
    }
    ShapeDef Shape() const override;
    Vec3 size = Vec3::One();
};

class SphereCollider final : public Collider {
    CC_COMPONENT(SphereCollider)
public:
    void Reflect(FieldVisitor& v) override {
        Collider::Reflect(v);
        v("radius", radius);
    }
    ShapeDef Shape() const override;
    float radius = 0.5f;
};

// What OnCollisionEnter hears: the other collider and how fast the two met.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 relativeVelocity;
};

}  // namespace engine
