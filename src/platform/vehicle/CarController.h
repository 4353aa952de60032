#pragma once
#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace platform {

class RaycastVehicle;

// Drives one vehicle of the kit: takes steering, throttle and brake, and keeps what the rest of
// the game reads back (speed, rpm, gear, gear change, wheel contact, engine sounds).
//
// The motion is run in FixedUpdate, and an automatic gearbox picks the gear from speed bands.
// How the car moves depends on its body:
//  - with a dynamic Rigidbody on the same object, the body rides on Bullet's raycast vehicle:
//    four sprung wheels (the rear-left one where rearLeftWheel sits, the others mirrored and
//    wheelBase ahead) hold the car's floor a few centimetres over the road, the rear wheels drive
//    and all four brake, with the same acceleration and braking the settings give the kinematic
//    car. The speed is the body's own, so walls and crashes take it away through real contacts.
//    Until the body is in the world (the first step) it is driven along its heading directly;
//  - without one (or with a kinematic body) the speed follows throttle, brake and drag up to
//    maxSpeed, and the object slides along its heading, turning like a bicycle.
//
// Ground contact: on the raycast vehicle, a wheel touches the ground when its ray finds it, and
// the car when any wheel does. Otherwise a point touches the ground when it lies within 0.05 m of
// the ground height that a downward ray finds under it. Without a physics world in the scene
// there is no ground to leave, so the vehicle and its wheel always count as grounded.
class CarController final : public engine::Component {
    CC_COMPONENT(CarController)
public:
    // EngineSoundSources fills these slots, in this order.
    enum EngineSound { kEngineStart = 0, kEngineRunning = 1, kEngineOff = 2, kIdle = 3, kEngineSoundCount = 4 };
    using EngineSounds = std::array<engine::AudioSource*, kEngineSoundCount>;

    static constexpr float kGearChangeSeconds = 0.3f;
    static constexpr float kResetLift = 0.5f;          // metres
    static constexpr float kGroundTolerance = 0.05f;   // metres
    static constexpr float kIdleRpm = 800;
    static constexpr float kRedlineRpm = 6500;
    static constexpr float kHumPitchIdle = 0.7f;
    static constexpr float kHumPitchRedline = 1.5f;
    static constexpr float kIdlePitchRedline = 2.2f;  // the idle layer, from 1 at idle
    // Tyres squeal from this much sideways slip, or braking this hard at this speed.
    static constexpr float kSquealSlip = 2.5f;        // m/s across the heading
    static constexpr float kSquealBrakeSpeed = 6.0f;  // m/s
    // A body this much slower along its heading than the drive asked for has been held back by a
    // contact; ground friction alone costs a few centimetres per second each step.
    static constexpr float kBlockedSlack = 1.0f;  // m/s

    CarController();
    ~CarController() override;
    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

    // steer -1..1 (negative is left), throttle -1..1 (negative drives backwards), brake 0..1.
    // Out-of-range values are clamped; a value that is not a number counts as 0.
    void SetInput(float steer, float throttle, float brake);
    // Steering from tilting the phone or turning the on-screen wheel (-1..1), added to SetInput's:
    // the on-screen pedals keep their hold on the throttle and brake.
    void SetTiltSteer(float tilt);
    // The player's steering sensitivity (0.5..1.5): how much lock a given input asks for.
    static void SetSteeringSensitivity(float sensitivity);
    static float SteeringSensitivity() { return steeringSensitivity_; }
    // The inputs the vehicle acts on: all zero while canControl is off.
    float SteerInput() const;
    float Throttle() const { return canControl ? throttle_ : 0; }
    float Brake() const { return canControl ? brake_ : 0; }

    // Signed: negative while rolling backwards.
    float SpeedKmh() const;
    float EngineRpm() const;
    // -1 reverse, 1..gearCount forward.
    int Gear() const { return gear_; }
    // True for kGearChangeSeconds of game time after the gearbox changed gear.
    bool IsChangingGear() const { return gearChangeLeft_ > 0; }

    // The rear-left wheel's world position; the vehicle's own without a wheel object.
    engine::Vec3 RearLeftWheelPosition() const;
    // Whether the bottom of the rear-left wheel (its centre less wheelRadius) touches the ground.
    bool RearLeftWheelGrounded() const;
    // Whether the vehicle's origin, the bottom of its body, touches the ground.
    bool IsGrounded() const;

    // Stands the vehicle upright with its heading kept, lifted by kResetLift, and stops it.
    void ResetVehicle();

    // The four engine sounds in EngineSound order; an absent one is null.
    void EngineSoundSources(EngineSounds& out) const;
    // How much of the engine's sound is the load layer (0 idling, 1 full throttle), and how hard
    // the tyres squeal (0..1); both eased from step to step.
    float EngineLoad() const { return load_; }
    float Squeal() const { return squeal_; }

    float maxSpeed = 160;        // km/h
    float maxSteerAngle = 35;    // degrees at full lock
    float engineTorque = 1800;   // N·m at the driven wheels
    float brakeTorque = 4000;    // N·m over all wheels
    float mass = 1200;           // kg
    int gearCount = 5;
    float wheelBase = 2.6f;      // metres between the axles
    float wheelRadius = 0.35f;   // metres
    bool canControl = true;
    engine::Ref<engine::AudioSource> engineStartSound;
    engine::Ref<engine::AudioSource> engineRunningSound;
    engine::Ref<engine::AudioSource> engineOffSound;
    engine::Ref<engine::AudioSource> idleSound;
    engine::Ref<engine::AudioSource> squealSound;  // a looping clip; its gain follows the slide
    engine::Ref<engine::GameObject> rearLeftWheel;

private:
    void UpdateSpeed(float dt);
    void UpdatePose(float dt);
    float YawRate() const;  // radians per second about the world's up axis
    engine::Rigidbody* DrivenBody() const;
    void TakeSpeedFromBody(const engine::Rigidbody& body);
    void DriveBody(engine::Rigidbody& body);
    RaycastVehicle* Vehicle(const engine::Rigidbody& body);
    void DriveVehicle(RaycastVehicle& vehicle, const engine::Rigidbody& body);
    engine::Vec3 RearLeftWheelLocal() const;
    void UpdateGearbox(float dt);
    void FeedEngineSound(float dt);
    void FeedSqueal(float dt);
    float SideSlip() const;  // m/s across the heading
    int PickGear() const;
    float GearBandKmh() const;
    float MaxForwardSpeed() const;
    float DriveAcceleration() const;
    float BrakeDeceleration() const;

    bool TouchesGround(const engine::Vec3& point) const;

    float steer_ = 0;
    float tilt_ = 0;
    static inline float steeringSensitivity_ = 1;
    float throttle_ = 0;
    float brake_ = 0;
    float speed_ = 0;  // m/s along the heading
    int gear_ = 1;
    float gearChangeLeft_ = 0;
    float load_ = 0;
    float squeal_ = 0;
    mutable bool reportedMissingWheel_ = false;
    std::unique_ptr<RaycastVehicle> vehicle_;
};

}  // namespace platform
