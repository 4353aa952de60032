#include "platform/vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr size_t kNearbyCapacity = 64;

// Whether a ray from Bullet's stock callbacks (default filter group, any mask) may hit this proxy.
bool QueryMaySee(const btBroadphaseProxy& proxy) {
    return (proxy.m_collisionFilterMask & btBroadphaseProxy::DefaultFilter) != 0 && proxy.m_collisionFilterGroup != 0;
}

// A closest-hit ray that looks through the chassis it hangs from and through triggers.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != chassis_ && object->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* chassis_;
};

class GatherCallback final : public btBroadphaseAabbCallback {
public:
    GatherCallback(const btCollisionObject& chassis, std::vector<const btCollisionObject*>& nearby, bool& supported)
        : chassis_(chassis), nearby_(nearby), supported_(supported) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &chassis_ || !object->hasContactResponse() || !QueryMaySee(*proxy)) return true;
        nearby_.push_back(object);
        supported_ = supported_ && WheelRaycaster::Supports(*object->getCollisionShape());
        return true;
    }

private:
    const btCollisionObject& chassis_;
    std::vector<const btCollisionObject*>& nearby_;
    bool& supported_;
};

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
    for (int i = 0; i < 3; ++i) {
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
    if (c < 0 || a <= 0) return false;
    const btScalar b = m.dot(d);
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0 || t >= fraction) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
}

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {
    nearby_.reserve(kNearbyCapacity);
}

bool WheelRaycaster::Supports(const btCollisionShape& shape) {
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

bool WheelRaycaster::RayMeetsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayMeetsBox(static_cast<const btBoxShape&>(shape), pose, from, to, fraction, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return RayMeetsSphere(static_cast<const btSphereShape&>(shape), pose, from, to, fraction, normal);
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool hit = false;
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                hit |= RayMeetsShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, to, fraction,
                                     normal);
            return hit;
        }
        default: return false;
    }
}

void WheelRaycaster::Gather(const btVector3& min, const btVector3& max) {
    nearby_.clear();
    bool supported = true;
    GatherCallback gather(chassis_, nearby_, supported);
    world_.getBroadphase()->aabbTest(min, max, gather);
    min_ = min;
    max_ = max;
    gathered_ = supported;
}

void WheelRaycaster::Forget() {
    nearby_.clear();
    gathered_ = false;
}

bool WheelRaycaster::Covers(const btVector3& from, const btVector3& to) const {
    for (int i = 0; i < 3; ++i) {
        if (std::min(from[i], to[i]) < min_[i] || std::max(from[i], to[i]) > max_[i]) return false;
    }
    return true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    if (!gathered_ || !Covers(from, to)) return AskWorld(from, to, result);
    // Bullet's closest-hit callback starts at the far end and keeps only nearer hits.
    btScalar fraction = 1;
    btVector3 normal(0, 0, 0);
    const btCollisionObject* hit = nullptr;
    for (const btCollisionObject* object : nearby_) {
        if (RayMeetsShape(*object->getCollisionShape(), object->getWorldTransform(), from, to, fraction, normal))
            hit = object;
    }
    if (!hit) return nullptr;
    fraction = std::max<btScalar>(0, fraction - kSkin / (to - from).length());
    result.m_hitPointInWorld = from.lerp(to, fraction);
    result.m_hitNormalInWorld = normal.normalized();
    result.m_distFraction = fraction;
    return const_cast<btCollisionObject*>(hit);
}

void* WheelRaycaster::AskWorld(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, &chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace platform
