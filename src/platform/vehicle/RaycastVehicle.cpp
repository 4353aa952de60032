#include "platform/vehicle/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace platform {

using engine::Vec3;

namespace {

// Tuned for a city car: stiff enough that the chassis rides a few centimetres over the road and a
// ramp landing does not bottom out, damped close to critical so it does not bounce back up.
constexpr float kRestLength = 0.3f;         // metres of suspension travel above ride height
constexpr float kStiffness = 50;            // per unit of chassis mass
constexpr float kDampingCompression = 4.5f;
constexpr float kDampingRelaxation = 6.5f;
constexpr float kFrictionSlip = 1.6f;
// Low, so that hard cornering leans the car instead of rolling it over.
constexpr float kRollInfluence = 0.1f;
constexpr float kGravity = 9.81f;
constexpr float kMaxSuspensionForceG = 20;  // a landing may load a wheel with this many car weights
// Walls. The tyres grip too well for a wall's push alone to swing the car round, so a car pressed
// against a wall would square up to it and stay pinned. While the chassis touches a wall (static
// scenery whose contact normal is within 60 degrees of level) and is driven or rolls into it, its
// yaw rate is eased towards turning the nose along the wall: the way the nose already leans, or
// the way the driver steers, fastest when square on. Physics still does the rest: the drive then
// pushes the car along the wall, and it comes away at the first gap or turn.
constexpr float kWallContact = 0.02f;      // metres: a contact point this far apart still touches
constexpr float kWallLevel = 0.5f;         // the largest upward share of a wall's normal
constexpr float kWallTurnRate = 2.5f;      // radians per second, square on at full throttle
constexpr float kWallTurnEase = 10;        // 1/s: how fast the yaw rate follows
constexpr float kWallFullPush = 4;         // m/s²: the drive counted as a full push (full throttle)
constexpr float kWallFullImpact = 3;       // m/s into the wall counted as a full push
constexpr float kHeadOn = 0.05f;           // below this share of the heading along the wall, only
                                           // the steering picks a way

// How far past its rays the region of a wheel query reaches, so that rounding in Bullet's own
// wheel placement never puts a ray outside it.
constexpr btScalar kQueryPadding = 0.05f;

btRigidBody* FindChassis(engine::PhysicsSystem& physics, const engine::Rigidbody& owner, engine::BodyId& id) {
    btCollisionObjectArray& objects = physics.World().Native().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const engine::BulletBody* body = engine::BulletBody::Of(objects[i]);
        if (!body || body->IsTrigger() || body->Kind() != engine::BodyKind::Dynamic) continue;
        if (physics.BodyOwner(body->Id()) != &owner) continue;
        id = body->Id();
        return btRigidBody::upcast(objects[i]);
    }
    return nullptr;
}

}  // namespace

// Runs the vehicle in Bullet's sub-steps, but only while its chassis is still in the world.
class RaycastVehicle::Action final : public btActionInterface {
public:
    Action(engine::PhysicsWorld& world, engine::BodyId chassisId, const btRaycastVehicle::btVehicleTuning& tuning, btRigidBody& chassis,
           WheelRaycaster& raycaster)
        : world_(world), chassisId_(chassisId), raycaster_(raycaster), vehicle_(tuning, &chassis, &raycaster) {}

    void updateAction(btCollisionWorld* world, btScalar step) override {
        if (!world_.IsValid(chassisId_)) return;
        // Bullet reads a wheel's brake as the impulse it may take this sub-step.
        for (int i = 0; i < vehicle_.getNumWheels(); ++i) vehicle_.setBrake(brakeForce_ / static_cast<float>(kWheelCount) * step, i);
        vehicle_.applyEngineForce(driveForce_ / 2, kRearLeft);
        vehicle_.applyEngineForce(driveForce_ / 2, kRearRight);
        GatherAroundWheels();
        vehicle_.updateAction(world, step);
        raycaster_.Forget();  // bodies may be gone by the next sub-step
        SlideAlongWalls(*world, step);  // after the tyres, so that the next sub-step moves by it
    }
    void debugDraw(btIDebugDraw*) override {}

    // One broadphase query for the four wheel rays the vehicle is about to cast, placed as Bullet
    // places them: from each wheel's hard point down its suspension, rest length plus radius.
    void GatherAroundWheels() {
        const btTransform& chassis = vehicle_.getChassisWorldTransform();
        btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
        for (int i = 0; i < vehicle_.getNumWheels(); ++i) {
            const btWheelInfo& wheel = vehicle_.getWheelInfo(i);
            const btVector3 from = chassis(wheel.m_chassisConnectionPointCS);
            const btVector3 to = from + chassis.getBasis() * wheel.m_wheelDirectionCS *
                                            (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
            min.setMin(from);
            min.setMin(to);
            max.setMax(from);
            max.setMax(to);
        }
        const btVector3 padding(kQueryPadding, kQueryPadding, kQueryPadding);
        raycaster_.Gather(min - padding, max + padding);
    }

    // How fast the contacts of this sub-step want the car to yaw along a wall; 0 off walls.
    float WallTurnRate(btCollisionWorld& world) const {
        const btRigidBody& chassis = *vehicle_.getRigidBody();
        btVector3 normal = WallNormal(world, chassis);
        btVector3 heading = chassis.getWorldTransform().getBasis().getColumn(2);
        heading.setY(0);
        if (normal.length2() < 1e-6f || heading.length2() < 1e-6f) return 0;
        normal.normalize();
        heading.normalize();
        const btVector3 velocity = chassis.getLinearVelocity();
        // Which way the car goes: the way it is driven, else the way it rolls.
        const bool backwards = driveForce_ != 0 ? driveForce_ < 0 : velocity.dot(heading) < 0;
        const float facing = backwards ? heading.dot(normal) : -heading.dot(normal);
        const float drive = std::fabs(driveForce_) * chassis.getInvMass() / kWallFullPush;
        const float push = std::min(1.0f, std::max(drive, -velocity.dot(normal) / kWallFullImpact));
        if (facing <= 0 || push <= 0) return 0;
        const btVector3 along = heading - normal * heading.dot(normal);
        float side = 0;  // +1 turns the nose right, as positive yaw does
        if (steer_ != 0)
            side = (steer_ > 0) != backwards ? 1.0f : -1.0f;  // reversing, the tail goes the way steered
        else if (along.length() > kHeadOn)
            side = heading.cross(along).y() > 0 ? 1.0f : -1.0f;
        return side * kWallTurnRate * facing * push;
    }

    void SlideAlongWalls(btCollisionWorld& world, btScalar step) {
        const float rate = WallTurnRate(world);
        if (rate == 0) return;
        btRigidBody& chassis = *vehicle_.getRigidBody();
        btVector3 spin = chassis.getAngularVelocity();
        spin.setY(spin.y() + (rate - spin.y()) * std::min(1.0f, step * kWallTurnEase));
        chassis.setAngularVelocity(spin);
    }

    // The level parts of the normals (towards the chassis) of every wall contact it has.
    static btVector3 WallNormal(btCollisionWorld& world, const btRigidBody& chassis) {
        btVector3 sum(0, 0, 0);
        btDispatcher& dispatcher = *world.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const bool first = manifold.getBody0() == &chassis;
            if (!first && manifold.getBody1() != &chassis) continue;
            const btCollisionObject& other = *(first ? manifold.getBody1() : manifold.getBody0());
            if (!other.isStaticObject() || !other.hasContactResponse()) continue;
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                const btVector3 normal = first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
                if (point.getDistance() > kWallContact || std::fabs(normal.y()) > kWallLevel) continue;
                sum += btVector3(normal.x(), 0, normal.z());
            }
        }
        return sum;
    }

    engine::PhysicsWorld& world_;
    engine::BodyId chassisId_;
    WheelRaycaster& raycaster_;
    btRaycastVehicle vehicle_;
    float driveForce_ = 0;
    float brakeForce_ = 0;
    float steer_ = 0;  // radians, positive to the right
};

std::unique_ptr<RaycastVehicle> RaycastVehicle::Create(engine::PhysicsSystem& physics, const engine::Rigidbody& chassis,
                                                       const Setup& setup) {
    engine::BodyId id = 0;
    btRigidBody* body = FindChassis(physics, chassis, id);
    if (!body) return nullptr;
    return std::unique_ptr<RaycastVehicle>(new RaycastVehicle(physics, id, *body, setup));
}

RaycastVehicle::RaycastVehicle(engine::PhysicsSystem& physics, engine::BodyId chassisId, btRigidBody& chassis,
                               const Setup& setup)
    : physics_(physics), chassisId_(chassisId) {
    btDiscreteDynamicsWorld& world = physics.World().Native();
    raycaster_ = std::make_unique<WheelRaycaster>(world, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kStiffness;
    tuning.m_suspensionCompression = kDampingCompression;
    tuning.m_suspensionDamping = kDampingRelaxation;
    tuning.m_frictionSlip = kFrictionSlip;
    tuning.m_maxSuspensionForce = kMaxSuspensionForceG * kGravity / chassis.getInvMass();
    action_ = std::make_unique<Action>(physics.World(), chassisId, tuning, chassis, *raycaster_);
    btRaycastVehicle& vehicle = action_->vehicle_;
    vehicle.setCoordinateSystem(0, 1, 2);
    // The spring sags by g / (4 k) under the car's weight: hang the wheels that much higher.
    const float sag = kGravity / (static_cast<float>(kWheelCount) * kStiffness);
    for (int i = 0; i < kWheelCount; ++i) {
        const Vec3 connection = setup.wheelCentres[i] + Vec3::Up() * (kRestLength - sag);
        btWheelInfo& wheel = vehicle.addWheel(engine::ToBullet(connection), {0, -1, 0}, {-1, 0, 0}, kRestLength, setup.wheelRadius,
                                              tuning, i == kFrontLeft || i == kFrontRight);
        wheel.m_rollInfluence = kRollInfluence;
    }
    chassis.setActivationState(DISABLE_DEACTIVATION);  // a parked car must still answer the throttle
    world.addAction(action_.get());
}

RaycastVehicle::~RaycastVehicle() { physics_.World().Native().removeAction(action_.get()); }

bool RaycastVehicle::IsAlive() const { return physics_.World().IsValid(chassisId_); }

void RaycastVehicle::Drive(float driveForce, float brakeForce, float steerRadians) {
    action_->driveForce_ = driveForce;
    action_->brakeForce_ = brakeForce;
    action_->steer_ = steerRadians;
    action_->vehicle_.setSteeringValue(steerRadians, kFrontLeft);
    action_->vehicle_.setSteeringValue(steerRadians, kFrontRight);
}

Vec3 RaycastVehicle::WheelCentre(Wheel wheel) const {
    return engine::FromBullet(action_->vehicle_.getWheelInfo(wheel).m_worldTransform.getOrigin());
}

bool RaycastVehicle::WheelTouchesGround(Wheel wheel) const {
    return action_->vehicle_.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

bool RaycastVehicle::AnyWheelTouchesGround() const {
    for (int i = 0; i < kWheelCount; ++i)
        if (WheelTouchesGround(static_cast<Wheel>(i))) return true;
    return false;
}

}  // namespace platform
