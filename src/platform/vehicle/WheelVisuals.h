#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {
class MeshRenderer;
}

namespace platform {

class CarController;

// Makes a car model look driven: its wheel nodes (Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR) roll
// with the distance the car covers, the front ones turn with the steering, and the brake
// lights (the model's switched glow) light while it brakes. Sits on the object drawing the
// model; the car is read from the nearest CarController above it, or, for cars moved by
// paths and scripts, from how the object itself moves. Pose only: physics never sees it.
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

    float wheelRadius = 0.35f;   // metres
    float maxSteerAngle = 35;    // degrees, when no CarController says
    static constexpr float kBrakeDeceleration = 3;  // m/s², what lights the brake lights of a car without controls

private:
    void Measure(float dt, float& distance, float& yawDegrees);
    void Pose();

    engine::MeshRenderer* renderer_ = nullptr;
    CarController* car_ = nullptr;
    engine::Vec3 lastPosition_;
    engine::Vec3 lastForward_;
    float lastSpeed_ = 0;
    float spin_ = 0;
    float steer_ = 0;
    bool braking_ = false;
    bool measured_ = false;
    int wheels_[4] = {-1, -1, -1, -1};
};

}  // namespace platform
