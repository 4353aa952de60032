#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace platform {

class CarController;

// Makes a car model look driven: its wheel nodes (Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR) roll
// with the distance the car covers, the front ones turn with the steering, and the brake
// lights (the model's switched glow) light while it brakes, and the body leans on its springs:
// it rolls out of a turn and dips its nose under braking (lifts it accelerating), by the
// sideways and forward acceleration it is seen to have, eased as a sprung body settles. Sits on
// the object drawing the model; the car is read from the nearest CarController above it, or, for
// cars moved by paths and scripts, from how the object itself moves. Pose only: physics never
// sees it.
class WheelVisuals final : public engine::Component {
    CC_COMPONENT(WheelVisuals)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("wheelRadius", wheelRadius);
        v("maxSteerAngle", maxSteerAngle);
    }
    void Start() override;
    void LateUpdate() override;

    float SpinDegrees() const { return spin_; }
    float SteerDegrees() const { return steer_; }
    bool BrakeLightsOn() const { return braking_; }
    // Degrees: positive roll lifts the right side, positive pitch lowers the nose.
    float RollDegrees() const { return roll_; }
    float PitchDegrees() const { return pitch_; }

    float wheelRadius = 0.35f;   // metres
    float maxSteerAngle = 35;    // degrees, when no CarController says
    static constexpr float kBrakeDeceleration = 3;  // m/s², what lights the brake lights of a car without controls
    static constexpr float kRollPerAcceleration = 0.45f;   // degrees per m/s² sideways
    static constexpr float kPitchPerAcceleration = 0.35f;  // degrees per m/s² along the heading
    static constexpr float kMaxRoll = 5, kMaxPitch = 3;    // degrees
    static constexpr float kLeanEase = 5;                  // per second: the springs settle in about 0.2 s

private:
    void Measure(float dt, float& distance, float& yawDegrees);
    void Lean(float dt, float speed, float yawDegrees);
    void LeanTowards(float dt, float sideways, float forwards);
    void Pose();

    engine::MeshRenderer* renderer_ = nullptr;
    CarController* car_ = nullptr;
    engine::Rigidbody* body_ = nullptr;  // the car's own, when physics moves it
    float leanSpeed_ = 0;  // the forward speed the lean last saw
    engine::Vec3 lastPosition_;
    engine::Vec3 lastForward_;
    float lastSpeed_ = 0;
    float spin_ = 0;
    float steer_ = 0;
    bool braking_ = false;
    float roll_ = 0;
    float pitch_ = 0;
    engine::Quat rest_;  // the body's own rotation, which the lean tilts
    bool measured_ = false;
    int wheels_[4] = {-1, -1, -1, -1};
};

}  // namespace platform
