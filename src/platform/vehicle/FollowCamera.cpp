#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/vehicle/Heading.h"

namespace platform {

using engine::kRadToDeg;

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kWheelViewSide = 0.6f;        // metres outboard of the body's side
constexpr float kWheelViewLift = 0.25f;
constexpr float kDriverViewAboveRoof = 0.4f;  // clear of the roof by more than the near plane reaches
constexpr float kDriverViewBack = 1.3f;       // from the body's front: over the windscreen
constexpr float kDriverViewDip = 6;           // degrees down, so the road just ahead shows
constexpr float kTopViewBack = 10;            // behind the car: seen at a slant, not under the arrow
constexpr float kClipMargin = 0.4f;           // how far short of a wall a blocked camera stops
constexpr int kMaxClipHits = 4;
constexpr Vec3 kUsualRearLeftWheel{-0.8f, 0.35f, -1.3f};  // for a vehicle without a wheel object
constexpr float kCinematicAhead = 12;
constexpr float kCinematicSide = 5;
constexpr float kCinematicLift = 1.5f;

bool IsCameraMode(CameraMode m) {
    const int i = static_cast<int>(m);
    return i >= 0 && i < kCameraModeCount;
}

float YawOf(const Vec3& heading) { return std::atan2(heading.x, heading.z) * kRadToDeg; }

}  // namespace

void FollowCamera::Reflect(engine::FieldVisitor& v) {
    v("target", target);
    v("mode", mode);
    v("height", height);
    v("distance", distance);
    v("lookHeight", lookHeight);
    v("followSharpness", followSharpness);
    v("seatOffset", seatOffset);
    v("topHeight", topHeight);
    v("orbitDistance", orbitDistance);
    v("orbitHeight", orbitHeight);
    v("orbitSpeed", orbitSpeed);
    v("cinematicRange", cinematicRange);
}

void FollowCamera::Start() {
    if (!IsCameraMode(mode)) {
        engine::DebugLog::Error("FollowCamera on {}: {} is not a camera mode; starting in third person",
                                GetGameObject()->Path(), static_cast<int>(mode));
        mode = CameraMode::ThirdPerson;
    }
    Place(true);
}

void FollowCamera::LateUpdate() { Place(false); }

void FollowCamera::SetTarget(CarController* vehicle) {
    if (!vehicle) {
        engine::DebugLog::Error("FollowCamera.SetTarget on {}: no vehicle given (ClearTarget stops following)",
                                GetGameObject()->Path());
        return;
    }
    target.Reset(vehicle);
    viewBegun_ = false;
}

void FollowCamera::ClearTarget() { target.Reset(); }

void FollowCamera::SetFollowOffset(float newHeight, float newDistance) {
    if (!std::isfinite(newHeight) || !std::isfinite(newDistance)) {
        engine::DebugLog::Error("FollowCamera.SetFollowOffset: height {} and distance {} must be numbers", newHeight,
                                newDistance);
        return;
    }
    height = newHeight;
    distance = newDistance;
}

void FollowCamera::SetMode(CameraMode next) {
    if (!IsCameraMode(next)) {
        engine::DebugLog::Error("FollowCamera.SetMode: {} is not a camera mode (0 to {})", static_cast<int>(next),
                                kCameraModeCount - 1);
        return;
    }
    mode = next;
    viewBegun_ = false;
}

void FollowCamera::NextMode() { SetMode(static_cast<CameraMode>((static_cast<int>(mode) + 1) % kCameraModeCount)); }

void FollowCamera::ResetCamera() {
    viewBegun_ = false;
    Place(true);
}

void FollowCamera::Place(bool snap) {
    const CarController* vehicle = target.Get();
    if (!vehicle) return;  // no one to follow: hold this place
    const engine::Transform& car = vehicle->GetTransform();
    if (!viewBegun_) BeginView(car);
    engine::Transform& camera = GetTransform();
    const Vec3 heading = FlatHeading(car);
    switch (mode) {
        case CameraMode::ThirdPerson:
            Glide(ThirdPersonPoint(*vehicle), snap);
            camera.LookAt(LookPoint(car));
            break;
        case CameraMode::FirstPerson:
            camera.SetWorldPose({DriverViewPoint(*vehicle), car.Rotation() * Quat::Euler({kDriverViewDip, 0, 0})});
            break;
        case CameraMode::Wheel:
            camera.SetWorldPose({WheelViewPoint(*vehicle), car.Rotation()});
            break;
        case CameraMode::Fixed:
            // A roadside camera: once the car is far enough to look small, a new spot ahead of it.
            if (engine::Distance(anchor_, car.Position()) > cinematicRange) anchor_ = CinematicPoint(car);
            camera.SetPosition(anchor_);
            camera.LookAt(LookPoint(car));
            break;
        case CameraMode::Cinematic:
            if (engine::Distance(anchor_, car.Position()) > cinematicRange) anchor_ = CinematicPoint(car);
            camera.SetPosition(anchor_);
            camera.LookAt(LookPoint(car));
            break;
        case CameraMode::Top:
            Glide(car.Position() - heading * kTopViewBack + Vec3::Up() * topHeight, snap);
            camera.LookAt(car.Position() + heading * 2.0f);
            break;
        case CameraMode::Orbit:
            if (!snap) orbitAngle_ = std::fmod(orbitAngle_ + orbitSpeed * engine::Time::DeltaTime(), 360.0f);
            camera.SetPosition(car.Position() + Quat::AngleAxis(orbitAngle_, Vec3::Up()) * Vec3{0, 0, -orbitDistance} +
                               Vec3::Up() * orbitHeight);
            camera.LookAt(LookPoint(car));
            break;
    }
    if (mode != CameraMode::FirstPerson && mode != CameraMode::Wheel) KeepClearOfScenery(*vehicle);
    if (!snap) ApplyShake();
}

void FollowCamera::Shake(float amplitude, float seconds) {
    if (!std::isfinite(amplitude) || !std::isfinite(seconds) || amplitude <= 0 || seconds <= 0) return;
    shakeAmplitude_ = std::max(amplitude, shakeLeft_ > 0 ? shakeAmplitude_ * shakeLeft_ / shakeSeconds_ : 0.0f);
    shakeSeconds_ = shakeLeft_ = seconds;
}

// An offset of a few quick, unrelated wobbles on top of the view's place, shrinking to nothing:
// the same every run, as nothing here is random.
void FollowCamera::ApplyShake() {
    if (shakeLeft_ <= 0) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::DeltaTime());
    const float fade = shakeLeft_ / shakeSeconds_;
    const float t = static_cast<float>(engine::Time::Now());
    const Vec3 wobble{std::sin(t * 47.0f), std::sin(t * 61.0f + 1.3f), std::sin(t * 53.0f + 2.1f)};
    engine::Transform& camera = GetTransform();
    camera.SetPosition(camera.Position() + wobble * (shakeAmplitude_ * fade));
}

// A wall or a building between the car and the camera would fill the view: the camera comes
// forward to just short of it. The car's own body is not in the way.
void FollowCamera::KeepClearOfScenery(const CarController& vehicle) {
    engine::Scene* scene = GetScene();
    engine::PhysicsSystem* physics = scene ? scene->FindSystem<engine::PhysicsSystem>() : nullptr;
    if (!physics) return;
    engine::Transform& camera = GetTransform();
    const Vec3 look = LookPoint(vehicle.GetTransform());
    const Vec3 wanted = camera.Position();
    Vec3 from = look;
    for (int i = 0; i < kMaxClipHits; ++i) {
        engine::RayHit hit;
        if (!physics->World().Raycast(from, wanted, hit)) return;
        const engine::Rigidbody* owner = physics->BodyOwner(hit.body);
        const engine::GameObject* object = owner ? owner->GetGameObject() : nullptr;
        const bool ownBody = object && (object == vehicle.GetGameObject() || object->IsDescendantOf(vehicle.GetGameObject()));
        if (!ownBody) {
            const Vec3 toward = (look - wanted).Normalized();
            camera.SetPosition(hit.point + toward * kClipMargin);
            camera.LookAt(look);
            return;
        }
        from = hit.point + (wanted - look).Normalized() * 0.05f;
    }
}

void FollowCamera::BeginView(const engine::Transform& car) {
    anchor_ = mode == CameraMode::Fixed ? GetTransform().Position() : CinematicPoint(car);
    orbitAngle_ = YawOf(FlatHeading(car));  // the orbit starts from behind the vehicle
    viewBegun_ = true;
}

void FollowCamera::Glide(const Vec3& place, bool snap) {
    engine::Transform& camera = GetTransform();
    const float dt = engine::Time::DeltaTime();
    const float share = snap || followSharpness <= 0 ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
    camera.SetPosition(engine::Lerp(camera.Position(), place, share));
}

// Measured from the body, so one pair of offsets suits a small car and a long one alike.
Vec3 FollowCamera::ThirdPersonPoint(const CarController& vehicle) const {
    const engine::Transform& car = vehicle.GetTransform();
    float rear = 0, roof = 0;
    if (const auto* body = vehicle.GetComponent<engine::BoxCollider>()) {
        rear = std::max(0.0f, body->size.z / 2 - body->center.z);
        roof = std::max(0.0f, body->center.y + body->size.y / 2);
    }
    return car.Position() - FlatHeading(car) * (rear + distance) + Vec3::Up() * (roof + height);
}

Vec3 FollowCamera::LookPoint(const engine::Transform& car) const { return car.Position() + Vec3::Up() * lookHeight; }

// Above the roof over the windscreen: the body's box when it has one, else the seat.
Vec3 FollowCamera::DriverViewPoint(const CarController& vehicle) const {
    const engine::Transform& car = vehicle.GetTransform();
    const auto* body = vehicle.GetComponent<engine::BoxCollider>();
    if (!body) return car.TransformPoint(seatOffset + Vec3::Up() * kDriverViewAboveRoof);
    const Vec3 local{body->center.x, body->center.y + body->size.y / 2 + kDriverViewAboveRoof,
                     body->center.z + body->size.z / 2 - kDriverViewBack};
    return car.TransformPoint(local);
}

// Low beside the rear wheel, outboard of the body's side, so the body never fills the view.
Vec3 FollowCamera::WheelViewPoint(const CarController& vehicle) const {
    const engine::Transform& car = vehicle.GetTransform();
    const engine::GameObject* wheel = vehicle.rearLeftWheel.Get();
    Vec3 local = wheel ? car.InverseTransformPoint(wheel->GetTransform().Position()) : kUsualRearLeftWheel;
    float side = local.x;
    if (const auto* body = vehicle.GetComponent<engine::BoxCollider>()) side = std::min(side, body->center.x - body->size.x / 2);
    local.x = side - kWheelViewSide;
    local.y += kWheelViewLift;
    return car.TransformPoint(local);
}

Vec3 FollowCamera::CinematicPoint(const engine::Transform& car) const {
    const Vec3 heading = FlatHeading(car);
    const Vec3 side = Vec3::Up().Cross(heading);  // the vehicle's right on the ground plane
    return car.Position() + heading * kCinematicAhead + side * kCinematicSide + Vec3::Up() * kCinematicLift;
}

}  // namespace platform
