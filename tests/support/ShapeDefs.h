#pragma once
#include "engine/physics/PhysicsWorld.h"

// The collision shapes the physics tests build their small worlds from.
namespace support {

inline engine::ShapeDef Box(engine::Vec3 halfExtents, engine::Vec3 center = {}) {
    engine::ShapeDef s;
    s.type = engine::ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

inline engine::ShapeDef Ball(float radius, engine::Vec3 center = {}) {
    engine::ShapeDef s;
    s.type = engine::ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

}  // namespace support
