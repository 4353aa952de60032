#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/DebugLog.h"
#include "engine/math/Angle.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/vehicle/Heading.h"
#include "platform/vehicle/RaycastVehicle.h"

namespace platform {

using engine::kDegToRad;
using engine::kRadToDeg;

using engine::Vec3;

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kRollingDecel = 0.3f;     // m/s²: a coasting car comes to rest on its own
constexpr float kAirDrag = 0.0004f;       // 1/m: the quadratic part, felt at city speeds
constexpr float kReverseShare = 0.25f;    // reverse tops out at this share of maxSpeed
constexpr float kDownshiftMarginKmh = 3;  // a speed hovering on a band edge must not flick the gear
constexpr float kStandstillKmh = 0.5f;
constexpr float kMaxSteerLock = 80;       // degrees; keeps the turn radius finite
// The ground ray starts well above the point and ends well below it: Bullet's ray against a
// convex shape misses the surface by about a centimetre when it starts only a few centimetres
// above it, which is a quarter of the contact band.
constexpr float kProbeAbove = 1.0f;
constexpr float kProbeDepth = 2.0f;
constexpr float kProbeStepPast = 0.001f;  // how far past one of our own bodies the ray goes on
constexpr int kMaxProbeHits = 4;
// Sprung wheels never hold a body perfectly still: slower than this the car counts as standing.
constexpr float kRestSpeed = 0.1f;  // m/s
constexpr float kRideClearance = 0.03f;  // metres between the car's floor and the road at rest
constexpr float kDefaultHalfTrack = 0.8f;
constexpr float kLayerEase = 8.0f;   // 1/s: how fast the engine's layers follow the throttle
constexpr float kSquealEase = 12.0f; // 1/s

float Clean(float value, float lo, float hi) { return std::isfinite(value) ? std::clamp(value, lo, hi) : 0.0f; }

// Takes `amount` off the speed towards standstill, never past it: drag and brakes stop a car,
// they do not drive it backwards.
float Decelerate(float speed, float amount) {
    return speed > 0 ? std::max(0.0f, speed - amount) : std::min(0.0f, speed + amount);
}

bool IsOwnBody(const engine::GameObject& vehicle, engine::PhysicsSystem& physics, engine::BodyId body) {
    const engine::Rigidbody* owner = physics.BodyOwner(body);
    const engine::GameObject* object = owner ? owner->GetGameObject() : nullptr;
    return object && (object == &vehicle || object->IsDescendantOf(&vehicle));
}

// The height of the first surface under `point` that is not part of the vehicle itself.
bool FindGroundBelow(const engine::GameObject& vehicle, engine::PhysicsSystem& physics, const Vec3& point,
                     float& groundY) {
    Vec3 from = point + Vec3::Up() * kProbeAbove;
    const Vec3 to = point - Vec3::Up() * kProbeDepth;
    for (int i = 0; i < kMaxProbeHits; ++i) {
        engine::RayHit hit;
        if (!physics.World().Raycast(from, to, hit)) return false;
        if (!IsOwnBody(vehicle, physics, hit.body)) {
            groundY = hit.point.y;
            return true;
        }
        from = hit.point - Vec3::Up() * kProbeStepPast;
    }
    return false;
}

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::Reflect(engine::FieldVisitor& v) {
    v("maxSpeed", maxSpeed);
    v("maxSteerAngle", maxSteerAngle);
    v("engineTorque", engineTorque);
    v("brakeTorque", brakeTorque);
    v("mass", mass);
    v("gearCount", gearCount);
    v("wheelBase", wheelBase);
    v("wheelRadius", wheelRadius);
    v("canControl", canControl);
    v("engineStartSound", engineStartSound);
    v("engineRunningSound", engineRunningSound);
    v("engineOffSound", engineOffSound);
    v("idleSound", idleSound);
    v("squealSound", squealSound);
    v("rearLeftWheel", rearLeftWheel);
}

void CarController::SetInput(float steer, float throttle, float brake) {
    steer_ = Clean(steer, -1, 1);
    throttle_ = Clean(throttle, -1, 1);
    brake_ = Clean(brake, 0, 1);
}

void CarController::SetTiltSteer(float tilt) { tilt_ = Clean(tilt, -1, 1); }

void CarController::SetSteeringSensitivity(float sensitivity) {
    steeringSensitivity_ = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.5f, 1.5f) : 1.0f;
}

float CarController::SteerInput() const {
    if (!canControl) return 0;
    return std::clamp((steer_ + tilt_) * steeringSensitivity_, -1.0f, 1.0f);
}

void CarController::FixedUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0) return;
    engine::Rigidbody* body = DrivenBody();
    if (RaycastVehicle* vehicle = body ? Vehicle(*body) : nullptr) {
        DriveVehicle(*vehicle, *body);
    } else {
        if (body) TakeSpeedFromBody(*body);
        UpdateSpeed(dt);
        if (body)
            DriveBody(*body);
        else
            UpdatePose(dt);
    }
    UpdateGearbox(dt);
    FeedEngineSound(dt);
    FeedSqueal(dt);
}

// Both layers rise with the revs (the load hum from 0.7 at idle to 1.5 at the red line, the idle
// layer from 1 to 2.2); the throttle crossfades them, eased so a tap on the pedal does not
// click. The mixer glides each pitch in turn, so the sound never steps.
void CarController::FeedEngineSound(float dt) {
    const float revs = std::clamp((EngineRpm() - kIdleRpm) / (kRedlineRpm - kIdleRpm), 0.0f, 1.0f);
    const float wanted = std::clamp(0.1f + 0.9f * std::fabs(Throttle()) + 0.2f * revs, 0.0f, 1.0f);
    load_ += (wanted - load_) * std::min(1.0f, dt * kLayerEase);
    if (engine::AudioSource* hum = engineRunningSound.Get()) {
        hum->pitch = kHumPitchIdle + (kHumPitchRedline - kHumPitchIdle) * revs;
        hum->gain = load_;
    }
    if (engine::AudioSource* idle = idleSound.Get()) {
        idle->pitch = 1.0f + (kIdlePitchRedline - 1.0f) * revs;
        idle->gain = 1.0f - 0.8f * load_;
    }
}

// Sliding sideways past kSquealSlip, or braking hard (the hand brake) at speed, on the ground.
void CarController::FeedSqueal(float dt) {
    const float slide = std::clamp((std::fabs(SideSlip()) - kSquealSlip) / 4.0f, 0.0f, 1.0f);
    const float skid = Brake() > 0.5f ? std::clamp((std::fabs(speed_) - kSquealBrakeSpeed) / 8.0f, 0.0f, 1.0f) : 0.0f;
    const float wanted = IsGrounded() ? std::max(slide, skid) : 0.0f;
    squeal_ += (wanted - squeal_) * std::min(1.0f, dt * kSquealEase);
    if (engine::AudioSource* squeal = squealSound.Get()) {
        squeal->gain = squeal_;
        squeal->pitch = 0.9f + 0.25f * squeal_;
    }
}

float CarController::SideSlip() const {
    const engine::Rigidbody* body = DrivenBody();
    if (!body) return 0;  // the kinematic car goes where it points
    return body->Velocity().Dot(GetTransform().Right());
}

engine::Rigidbody* CarController::DrivenBody() const {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    return body && body->Enabled() && !body->isKinematic ? body : nullptr;
}

// What the last step's contacts did to the car: a wall or a crash takes the speed the body could
// not make, so the gauges and the next push start from the speed the car really has.
void CarController::TakeSpeedFromBody(const engine::Rigidbody& body) {
    const float actual = body.Velocity().Dot(FlatHeading(GetTransform()));
    if (std::fabs(actual) + kBlockedSlack < std::fabs(speed_)) speed_ = actual;
}

// The vehicle hangs from the body the physics system built; a rebuilt body needs a new one.
RaycastVehicle* CarController::Vehicle(const engine::Rigidbody& body) {
    if (vehicle_ && !vehicle_->IsAlive()) vehicle_.reset();
    if (vehicle_) return vehicle_.get();
    engine::Scene* scene = GetScene();
    engine::PhysicsSystem* physics = scene ? scene->FindSystem<engine::PhysicsSystem>() : nullptr;
    if (!physics) return nullptr;
    const Vec3 rear = RearLeftWheelLocal() - Vec3::Up() * kRideClearance;
    const float front = rear.z + std::max(wheelBase, 0.5f);
    RaycastVehicle::Setup setup;
    setup.wheelCentres = {Vec3{rear.x, rear.y, front}, Vec3{-rear.x, rear.y, front}, rear, Vec3{-rear.x, rear.y, rear.z}};
    setup.wheelRadius = std::max(wheelRadius, 0.05f);
    vehicle_ = RaycastVehicle::Create(*physics, body, setup);
    return vehicle_.get();
}

Vec3 CarController::RearLeftWheelLocal() const {
    if (const engine::GameObject* wheel = rearLeftWheel.Get())
        return GetTransform().InverseTransformPoint(wheel->GetTransform().Position());
    return {-kDefaultHalfTrack, std::max(wheelRadius, 0.05f), -std::max(wheelBase, 0.5f) / 2};
}

// The same acceleration and braking as the kinematic car, as forces on this body's mass. The
// engine gives up at top speed; rolling resistance and air drag act as a light brake.
void CarController::DriveVehicle(RaycastVehicle& vehicle, const engine::Rigidbody& body) {
    speed_ = body.Velocity().Dot(FlatHeading(GetTransform()));
    if (std::fabs(speed_) < kRestSpeed) speed_ = 0;
    const float bodyMass = std::max(body.mass, 0.001f);
    float drive = Throttle() * DriveAcceleration();
    if ((drive > 0 && speed_ >= MaxForwardSpeed()) || (drive < 0 && speed_ <= -MaxForwardSpeed() * kReverseShare))
        drive = 0;
    if (Brake() > 0) drive = 0;  // Bullet lets a driven wheel ignore its brake
    const float drag = kRollingDecel + kAirDrag * speed_ * speed_;
    const float steer = SteerInput() * std::clamp(maxSteerAngle, 0.0f, kMaxSteerLock) * kDegToRad;
    vehicle.Drive(drive * bodyMass, (Brake() * BrakeDeceleration() + drag) * bodyMass, steer);
}

void CarController::DriveBody(engine::Rigidbody& body) {
    const Vec3 heading = FlatHeading(GetTransform());
    const Vec3 velocity = body.Velocity();
    body.SetVelocity(heading * speed_ + Vec3{0, velocity.y, 0});
    const Vec3 spin = body.AngularVelocity();
    body.SetAngularVelocity({spin.x, YawRate(), spin.z});
}

void CarController::UpdateSpeed(float dt) {
    speed_ += Throttle() * DriveAcceleration() * dt;
    const float drag = kRollingDecel + kAirDrag * speed_ * speed_;
    speed_ = Decelerate(speed_, (Brake() * BrakeDeceleration() + drag) * dt);
    speed_ = std::clamp(speed_, -MaxForwardSpeed() * kReverseShare, MaxForwardSpeed());
}

void CarController::UpdatePose(float dt) {
    if (speed_ == 0) return;
    engine::Transform& t = GetTransform();
    const float yawRate = YawRate();
    t.SetPosition(t.Position() + FlatHeading(t) * (speed_ * dt));
    if (yawRate != 0) t.SetRotation(engine::Quat::AngleAxis(yawRate * dt * kRadToDeg, Vec3::Up()) * t.Rotation());
}

// Kinematic bicycle: the yaw rate grows with speed and with the tangent of the wheel angle, and
// turns the other way when rolling backwards, as a real car does.
float CarController::YawRate() const {
    const float wheelAngle = SteerInput() * std::clamp(maxSteerAngle, 0.0f, kMaxSteerLock) * kDegToRad;
    return speed_ / std::max(wheelBase, 0.5f) * std::tan(wheelAngle);
}

void CarController::UpdateGearbox(float dt) {
    gearChangeLeft_ = std::max(0.0f, gearChangeLeft_ - dt);
    const int next = PickGear();
    if (next == gear_) return;
    gear_ = next;
    gearChangeLeft_ = kGearChangeSeconds;
}

int CarController::PickGear() const {
    const float kmh = SpeedKmh();
    if (kmh < -kStandstillKmh) return -1;
    if (gear_ < 0 && kmh <= kStandstillKmh) return -1;  // stays in reverse until it rolls forwards
    const int top = std::max(gearCount, 1);
    const float band = GearBandKmh();
    int gear = std::clamp(gear_, 1, top);
    while (gear < top && kmh > band * static_cast<float>(gear)) ++gear;
    while (gear > 1 && kmh < band * static_cast<float>(gear - 1) - kDownshiftMarginKmh) --gear;
    return gear;
}

float CarController::GearBandKmh() const { return std::max(maxSpeed, 1.0f) / static_cast<float>(std::max(gearCount, 1)); }

float CarController::MaxForwardSpeed() const { return std::max(maxSpeed, 0.0f) / kKmhPerMs; }

float CarController::DriveAcceleration() const {
    return std::max(engineTorque, 0.0f) / std::max(wheelRadius, 0.05f) / std::max(mass, 1.0f);
}

float CarController::BrakeDeceleration() const {
    return std::max(brakeTorque, 0.0f) / std::max(wheelRadius, 0.05f) / std::max(mass, 1.0f);
}

float CarController::SpeedKmh() const { return speed_ * kKmhPerMs; }

float CarController::EngineRpm() const {
    // The engine spins up through each gear's share of the speed range, and drops as a gear
    // change hands the same speed to a longer gear.
    const float topOfGear = GearBandKmh() * static_cast<float>(std::max(gear_, 1));
    const float share = std::clamp(std::fabs(SpeedKmh()) / topOfGear, 0.0f, 1.0f);
    return kIdleRpm + (kRedlineRpm - kIdleRpm) * share;
}

Vec3 CarController::RearLeftWheelPosition() const {
    if (vehicle_ && vehicle_->IsAlive()) return vehicle_->WheelCentre(RaycastVehicle::kRearLeft);
    if (const engine::GameObject* wheel = rearLeftWheel.Get()) return wheel->GetTransform().Position();
    if (!reportedMissingWheel_) {
        reportedMissingWheel_ = true;
        engine::DebugLog::Error("CarController on {} has no rearLeftWheel; its own position stands in for it",
                                GetGameObject()->Path());
    }
    return GetTransform().Position();
}

bool CarController::RearLeftWheelGrounded() const {
    if (vehicle_ && vehicle_->IsAlive()) return vehicle_->WheelTouchesGround(RaycastVehicle::kRearLeft);
    const Vec3 position = RearLeftWheelPosition();
    return TouchesGround(rearLeftWheel ? position - Vec3::Up() * wheelRadius : position);
}

bool CarController::IsGrounded() const {
    if (vehicle_ && vehicle_->IsAlive()) return vehicle_->AnyWheelTouchesGround();
    return TouchesGround(GetTransform().Position());
}

bool CarController::TouchesGround(const Vec3& point) const {
    const engine::Scene* scene = GetScene();
    engine::PhysicsSystem* physics = scene ? scene->FindSystem<engine::PhysicsSystem>() : nullptr;
    if (!physics) return true;
    float groundY = 0;
    return FindGroundBelow(*GetGameObject(), *physics, point, groundY) && std::fabs(point.y - groundY) <= kGroundTolerance;
}

void CarController::ResetVehicle() {
    engine::Transform& t = GetTransform();
    const engine::Pose upright{t.Position() + Vec3::Up() * kResetLift, engine::Quat::LookRotation(FlatHeading(t))};
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->Teleport(upright);  // also stops the body, spin included
    else
        t.SetWorldPose(upright);
    speed_ = 0;
    gear_ = 1;
    gearChangeLeft_ = 0;
}

void CarController::EngineSoundSources(EngineSounds& out) const {
    out[kEngineStart] = engineStartSound.Get();
    out[kEngineRunning] = engineRunningSound.Get();
    out[kEngineOff] = engineOffSound.Get();
    out[kIdle] = idleSound.Get();
}

}  // namespace platform
