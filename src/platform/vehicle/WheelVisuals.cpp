/*
 * Turns the car's movement since the last frame into wheel spin, front-wheel steering, brake
 * lights and a body lean. LateUpdate() measures distance and yaw first, derives the rest from them
 * and from the car's controls where there is a car, and writes the model's pose last. The
 * remembered position, heading and speeds link one frame to the next.
 */
#include "platform/vehicle/WheelVisuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quat.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "platform/vehicle/CarController.h"

namespace platform {

namespace {
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
constexpr const char* kWheelNodes[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
}  // namespace

void WheelVisuals::Start() {
    renderer_ = GetComponent<engine::MeshRenderer>();
    rest_ = GetTransform().LocalRotation();
    for (engine::GameObject* o = GetGameObject(); o && !car_; o = o->Parent()) car_ = o->GetComponent<CarController>();
    body_ = car_ ? car_->GetComponent<engine::Rigidbody>() : nullptr;
    if (car_) maxSteerAngle = car_->maxSteerAngle;
    if (const engine::Model* model = renderer_ ? renderer_->GetModel() : nullptr)
        for (int i = 0; i < 4; ++i) wheels_[i] = model->NodeIndex(kWheelNodes[i]);
}

void WheelVisuals::Measure(float dt, float& distance, float& yawDegrees) {
    const engine::Transform& t = GetTransform();
    const engine::Vec3 position = t.Position(), forward = t.Forward();
    distance = 0;
    yawDegrees = 0;
    if (measured_) {
        distance = (position - lastPosition_).Dot(forward);
        const engine::Vec3 a{lastForward_.x, 0, lastForward_.z}, b{forward.x, 0, forward.z};
        // The headings are flattened to the ground, so pitch does not count as turning; atan2
        // gives a signed angle, +90 from +z to +x.
        yawDegrees = std::atan2(a.Cross(b).y, a.Dot(b)) * kDegrees;
    }
    measured_ = dt > 0;
    lastPosition_ = position;
    lastForward_ = forward;
}

void WheelVisuals::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    float distance = 0, yaw = 0;
    Measure(dt, distance, yaw);
    if (dt <= 0) return;
    // Distance over radius is an angle in radians: 0.7 m on a 0.35 m wheel is 2 radians, about
    // 114.6 degrees. The floor keeps a zero radius out of the division.
    spin_ = std::fmod(spin_ + distance / std::max(wheelRadius, 0.05f) * kDegrees, 360.0f);
    const float speed = distance / dt;
    if (car_) {
        steer_ = car_->SteerInput() * maxSteerAngle;
        braking_ = car_->Brake() > 0.1f && std::abs(speed) > 0.3f;
    } else {
        // The steering that turns a car that far over that distance (about a 2.6 m wheel base).
        steer_ = std::abs(distance) > 1e-3f ? std::clamp(std::atan2(yaw / kDegrees * 2.6f, distance) * kDegrees, -maxSteerAngle, maxSteerAngle) : steer_;
        // Speeds are compared without sign, so slowing in reverse counts too. At dt 0.02 the
        // threshold is 0.06 m/s: 10 to 9.9 lights them, 10 to 9.95 does not.
        braking_ = std::abs(lastSpeed_) - std::abs(speed) > kBrakeDeceleration * dt;
    }
    Lean(dt, speed, yaw);
    lastSpeed_ = speed;
    Pose();
}

// The body rolls away from the centripetal acceleration (speed times yaw rate) and pitches
// against the forward one. A car on physics says both from its body's velocities; anything else
// from how far it went this frame, skipping frames without a move (a frame between physics steps).
void WheelVisuals::Lean(float dt, float speed, float yawDegrees) {
    if (body_ && body_->Enabled() && !body_->isKinematic) {
        const engine::Transform& car = body_->GetTransform();
        const float forward = body_->Velocity().Dot(car.Forward());
        LeanTowards(dt, forward * body_->AngularVelocity().Dot(car.Up()), (forward - leanSpeed_) / dt);
        leanSpeed_ = forward;
        return;
    }
    if (speed == 0 && yawDegrees == 0 && leanSpeed_ != 0) return;
    LeanTowards(dt, speed * (yawDegrees / kDegrees) / dt, (speed - leanSpeed_) / dt);
    leanSpeed_ = speed;
}

void WheelVisuals::LeanTowards(float dt, float sideways, float forwards) {
    // At 10 m/s and 0.5 rad/s the sideways acceleration is 5 m/s², a roll of 2.25 degrees; 20 m/s²
    // would give 9 and is held at 5.
    const float roll = std::clamp(sideways * kRollPerAcceleration, -kMaxRoll, kMaxRoll);
    const float pitch = std::clamp(-forwards * kPitchPerAcceleration, -kMaxPitch, kMaxPitch);
    // At dt 0.02 a tenth of the remaining gap closes; the cap at 1 stops a frame longer than 0.2 s
    // from overshooting.
    const float ease = std::min(1.0f, dt * kLeanEase);
    roll_ += (roll - roll_) * ease;
    pitch_ += (pitch - pitch_) * ease;
    // Built from rest_ each time, so the lean does not pile up from frame to frame.
    GetTransform().SetLocalRotation(rest_ * engine::Quat::Euler(pitch_, 0, roll_));
}

void WheelVisuals::Pose() {
    engine::ModelPose* pose = renderer_ ? renderer_->Pose() : nullptr;
    if (!pose) return;
    const engine::Quat roll = engine::Quat::Euler(spin_, 0, 0);
    const engine::Quat turn = engine::Quat::Euler(0, steer_, 0);
    // The front pair rolls about its axle first and is then steered, so the axle turns with the
    // wheel. A node index still at -1 is skipped.
    for (int i = 0; i < 4; ++i)
        if (wheels_[i] >= 0) pose->Rotation(wheels_[i]) = i < 2 ? turn * roll : roll;
    pose->switchedLights = braking_ ? 1.0f : 0.0f;
}

}  // namespace platform
