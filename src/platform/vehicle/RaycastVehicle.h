#pragma once
#include <array>
#include <memory>

#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

class btRigidBody;

namespace engine {
class PhysicsSystem;
class Rigidbody;
}  // namespace engine

namespace platform {

class WheelRaycaster;

// Bullet's raycast vehicle on one dynamic chassis body: four wheels that cast rays for their
// suspension and tyre friction, stepped by Bullet inside every internal sub-step. A chassis
// driven into a wall is turned along it (the way its nose leans, or the way it is steered), so
// that it slides along the wall instead of squaring up to it and staying pinned.
//
// The chassis belongs to the PhysicsSystem, which may rebuild or drop it at any step (a collider
// changed, the object was switched off). The vehicle then goes quiet until IsAlive() tells its
// owner to build a new one; it never touches a body that is gone.
class RaycastVehicle {
public:
    enum Wheel { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3, kWheelCount = 4 };

    struct Setup {
        std::array<engine::Vec3, kWheelCount> wheelCentres;  // in the chassis frame, at ride height
        float wheelRadius = 0.35f;
    };

    // Null while the rigidbody has no dynamic body in the world yet.
    static std::unique_ptr<RaycastVehicle> Create(engine::PhysicsSystem& physics, const engine::Rigidbody& chassis,
                                                  const Setup& setup);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    bool IsAlive() const;
    // Newtons: drive on the rear wheels (negative backwards), brake spread over all four;
    // steering in radians on the front wheels, positive to the right.
    void Drive(float driveForce, float brakeForce, float steerRadians);
    engine::Vec3 WheelCentre(Wheel wheel) const;
    bool WheelTouchesGround(Wheel wheel) const;
    bool AnyWheelTouchesGround() const;

private:
    class Action;
    RaycastVehicle(engine::PhysicsSystem& physics, engine::BodyId chassisId, btRigidBody& chassis, const Setup& setup);

    engine::PhysicsSystem& physics_;
    engine::BodyId chassisId_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<Action> action_;
};

}  // namespace platform
