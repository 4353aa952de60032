/*
 * Turns collider components into scaled shape definitions and marks their object for a body
 * rebuild when they are switched on or off.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

void Collider::OnEnable() { GetScene()->System<PhysicsSystem>().MarkChanged(*GetGameObject()); }

void Collider::OnDisable() {
    // Unlike enabling, this tolerates a scene that has no physics system.
    if (auto* physics = GetScene()->FindSystem<PhysicsSystem>()) physics->MarkChanged(*GetGameObject());
}

ShapeDef BoxCollider::Shape() const {
    Vec3 scale = GetTransform().LossyScale();
    ShapeDef s;
    s.type = ShapeType::Box;
    s.center = center.Scale(scale);
    s.halfExtents = size.Scale(scale) * 0.5f;
    return s;
}

ShapeDef SphereCollider::Shape() const {
    Vec3 scale = GetTransform().LossyScale();
    ShapeDef s;
    s.type = ShapeType::Sphere;
    s.center = center.Scale(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -4, 2) becomes 2.
    s.radius = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace engine
