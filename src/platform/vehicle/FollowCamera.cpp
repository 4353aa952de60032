#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "platform/vehicle/Heading.h"

namespace platform {

using engine::kRadToDeg;

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kWheelViewSide = 0.6f;        // metres outboard of the wheel
constexpr float kWheelViewLift = 0.15f;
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
            camera.SetWorldPose({car.TransformPoint(seatOffset), car.Rotation()});
            break;
        case CameraMode::Wheel:
            camera.SetWorldPose({WheelViewPoint(*vehicle), car.Rotation()});
            break;
        case CameraMode::Fixed:
            camera.SetPosition(anchor_);
            camera.LookAt(LookPoint(car));
            break;
        case CameraMode::Cinematic:
            if (engine::Distance(anchor_, car.Position()) > cinematicRange) anchor_ = CinematicPoint(car);
            camera.SetPosition(anchor_);
            camera.LookAt(LookPoint(car));
            break;
        case CameraMode::Top:
            Glide(car.Position() + Vec3::Up() * topHeight, snap);
            camera.SetRotation(Quat::LookRotation(-Vec3::Up(), heading));
            break;
        case CameraMode::Orbit:
            if (!snap) orbitAngle_ = std::fmod(orbitAngle_ + orbitSpeed * engine::Time::DeltaTime(), 360.0f);
            camera.SetPosition(car.Position() + Quat::AngleAxis(orbitAngle_, Vec3::Up()) * Vec3{0, 0, -orbitDistance} +
                               Vec3::Up() * orbitHeight);
            camera.LookAt(LookPoint(car));
            break;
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

Vec3 FollowCamera::WheelViewPoint(const CarController& vehicle) const {
    const engine::Transform& car = vehicle.GetTransform();
    const engine::GameObject* wheel = vehicle.rearLeftWheel.Get();
    const Vec3 base = wheel ? wheel->GetTransform().Position() : car.TransformPoint(kUsualRearLeftWheel);
    return base - car.Right() * kWheelViewSide + Vec3::Up() * kWheelViewLift;
}

Vec3 FollowCamera::CinematicPoint(const engine::Transform& car) const {
    const Vec3 heading = FlatHeading(car);
    const Vec3 side = Vec3::Up().Cross(heading);  // the vehicle's right on the ground plane
    return car.Position() + heading * kCinematicAhead + side * kCinematicSide + Vec3::Up() * kCinematicLift;
}

}  // namespace platform
