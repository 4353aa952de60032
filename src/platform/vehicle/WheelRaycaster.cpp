/*
 * Answers wheel rays from a short list of solids collected by one broadphase query, or from the
 * Bullet world when that list cannot serve. Gather() fills the list and records its box, castRay()
 * tests rays against it while it holds, and Forget() ends its use. Both routes skip the chassis
 * and objects without contact response, and fill the same result.
 */
#include "platform/vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeRaycast.h"

namespace platform {

namespace {

constexpr size_t kNearbyCapacity = 64;

// Whether a ray from Bullet's stock callbacks (default filter group, any mask) may hit this proxy.
bool QueryMaySee(const btBroadphaseProxy& proxy) {
    // Bullet filters both ways: the object's mask must accept the ray's group, and the ray's mask
    // must meet the object's group. With every bit set in the ray's mask, a nonzero group is
    // enough.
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
        // One unsupported shape clears the flag for the whole gathering, so the rays that follow
        // go to the world.
        supported_ = supported_ && engine::ShapeRaycast::Supports(*object->getCollisionShape());
        return true;
    }

private:
    const btCollisionObject& chassis_;
    std::vector<const btCollisionObject*>& nearby_;
    bool& supported_;
};

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {
    nearby_.reserve(kNearbyCapacity);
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

// The list holds plain pointers it does not own, so it must not be used once one of those objects
// may have gone.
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
        // The fraction carries over from one object to the next, so the last one to report a hit
        // is the nearest, whatever the list's order.
        if (engine::ShapeRaycast::RayMeetsShape(*object->getCollisionShape(), object->getWorldTransform(), from, to, fraction, normal))
            hit = object;
    }
    if (!hit) return nullptr;
    // Dividing by the length turns the skin into a share of the ray: a hit at 0.5 of a 0.6 m ray
    // becomes 0.5 - 0.018 / 0.6 = 0.47, or 0.282 m instead of 0.3 m. A hit nearer than the skin
    // stops at 0, not behind the start.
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
