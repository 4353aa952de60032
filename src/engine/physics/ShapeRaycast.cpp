/*
 * Picks a closed-form test by Bullet's shape type and recurses into compounds. The fraction passed
 * in is the limit to beat: a test succeeds only with a smaller value, and writes fraction and
 * normal only then. A caller can thus pass the same two variables through many shapes and end up
 * with the closest hit.
 */
#include "engine/physics/ShapeRaycast.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slab test in the box's own frame. A segment that starts inside the box does not hit it.
bool RayMeetsBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
    const btTransform toLocal = pose.inverse();
    const btVector3 a = toLocal(from);
    const btVector3 d = toLocal(to) - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    // Each axis narrows the interval from enter to exit. With h = 1 on every axis, a = (-3, 0, 0)
    // and d = (4, 0, 0), x gives 0.5 to 1, y and z are skipped, and the entry is at 0.5 with local
    // normal (-1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the segment stays between them or misses the box, and
        // dividing by d[i] is avoided.
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        const btScalar lower = (-h[i] - a[i]) / d[i], upper = (h[i] - a[i]) / d[i];
        const btScalar nearT = d[i] > 0 ? lower : upper, farT = d[i] > 0 ? upper : lower;
        if (nearT > enter) {
            enter = nearT;
            axis = i;
            side = d[i] > 0 ? -1 : 1;
        }
        exit = std::min(exit, farT);
        if (enter > exit) return false;
    }
    // A negative enter means the box is behind the start or contains it; axis stays -1 when d is
    // near zero on all three axes.
    if (axis < 0 || enter < 0 || enter >= fraction) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

bool RayMeetsSphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& from, const btVector3& to,
                    btScalar& fraction, btVector3& normal) {
    const btVector3 m = from - pose.getOrigin();
    const btVector3 d = to - from;
    const btScalar r = sphere.getRadius();
    const btScalar c = m.length2() - r * r;
    const btScalar a = d.length2();
    // c is negative when the start is inside the sphere; a zero-length segment would divide by
    // zero below.
    if (c < 0 || a <= 0) return false;
    const btScalar b = m.dot(d);
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    // The smaller root is the entry. With r = 1, m = (-3, 0, 0) and d = (4, 0, 0): a = 16, b =
    // -12, c = 8, so t = (12 - 4) / 16 = 0.5.
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0 || t >= fraction) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
}

}  // namespace

bool ShapeRaycast::Supports(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE: return true;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                if (!Supports(*compound.getChildShape(i))) return false;
            return true;
        }
        default: return false;
    }
}

bool ShapeRaycast::RayMeetsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayMeetsBox(static_cast<const btBoxShape&>(shape), pose, from, to, fraction, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return RayMeetsSphere(static_cast<const btSphereShape&>(shape), pose, from, to, fraction, normal);
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool hit = false;
            // The children share fraction, so a later one counts only if it is nearer; |= does not
            // short-circuit, so each child is tested.
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                hit |= RayMeetsShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, to, fraction,
                                     normal);
            return hit;
        }
        default: return false;
    }
}

}  // namespace engine
