#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <LinearMath/btVector3.h>

#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace platform {

// The wheel rays of one vehicle. Bullet's own ray test walks the broadphase once per ray and
// meets every box with a general convex cast; here one broadphase query per sub-step gathers
// the solids near all four wheels, and each ray meets their boxes and spheres exactly
// (engine/physics/ShapeRaycast).
//
// The rays see what Bullet's stock closest-hit ray sees, minus the chassis and triggers: a ray
// that starts inside a solid does not hit it. A ray outside the gathered region, or a shape
// that is neither a box, a sphere nor a compound of them, is asked of the world instead.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    // Bullet's convex cast gives up short of a surface, by up to two centimetres on the city's
    // big ground boxes, and the suspension, the courses and the driver's timing were tuned on
    // the ride height that gave: an exact hit is moved back this far along the ray, so the car
    // rides about as high as it did, on every box alike.
    static constexpr btScalar kSkin = 0.018f;

    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);

    // The solids whose broadphase boxes overlap [min, max], for the rays that follow until Forget().
    void Gather(const btVector3& min, const btVector3& max);
    void Forget();
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    bool Covers(const btVector3& from, const btVector3& to) const;
    void* AskWorld(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result);

    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    std::vector<const btCollisionObject*> nearby_;
    btVector3 min_{0, 0, 0}, max_{0, 0, 0};
    bool gathered_ = false;  // and every gathered shape is supported
};

}  // namespace platform
