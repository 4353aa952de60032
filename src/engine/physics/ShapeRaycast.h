#pragma once
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace engine {

// Where a segment first enters a box, a sphere or a compound of them, exactly: a slab test in
// the box's own frame, a quadratic for the sphere. Bullet's own ray test meets every convex
// shape with a general convex cast, which costs many times more and stops a few millimetres
// short. Like Bullet's, a segment that starts inside a shape does not hit it.
class ShapeRaycast {
public:
    static bool Supports(const btCollisionShape& shape);
    // The first point where the segment from..to enters the shape at `pose`: the fraction along
    // the segment (below `fraction`, which it lowers) and the outward normal. Supported shapes only.
    static bool RayMeetsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                              const btVector3& to, btScalar& fraction, btVector3& normal);
};

}  // namespace engine
