#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace game {

// The driver figure and the passenger seats of the player's vehicle, on the vehicle's root. It
// drives the driver's animator from the steering, the forward speed, gear changes and hits, snaps
// a motorbike's handlebar between three poses, seats the passenger figure the level asks for, and
// fails the level (after a slow motion) when the vehicle drives into water.
class RiderController : public engine::Component {
    CC_COMPONENT(RiderController)
public:
    static constexpr float kInputRate = 5;          // per second: smoothing and decay of the inputs
    static constexpr float kHardImpactSpeed = 2.5f;  // m/s of relative speed
    static constexpr float kReverseOnSpeed = -2;     // m/s: at or below, the driver looks back
    static constexpr float kReverseOffSpeed = -1;    // m/s: above, the driver looks ahead again
    static constexpr float kHandlebarTurn = 20;      // degrees about the vertical axis
    static constexpr float kWaterTimeScale = 0.2f;
    static constexpr float kWaterFixedStep = 0.004f;
    static constexpr double kWaterSeconds = 2;       // real time

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    // A slow motion cut short by its object going away withdraws its request with it.
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Shows passenger figure `riderIndex`; the figures shown before stay.
    void ActivateRider();
    // Hides every passenger figure: the customer got out.
    void DeactivateRiders();

    engine::Routine PoseHandlebarEachFrame();
    engine::Routine DelayedLevelFail();

    engine::Ref<platform::CarController> carController;
    engine::Ref<engine::Rigidbody> carRigid;
    engine::Ref<engine::Animator> animator;
    std::string driverSteeringParameter;
    std::string driverShiftingGearParameter;
    std::string driverDangerParameter;
    std::string driverReversingParameter;
    float steerInput = 0;
    float directionInput = 0;
    bool reversing = false;
    float impactInput = 0;
    float gearInput = 0;
    int riderIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> riderObjects;
    engine::Ref<engine::GameObject> bikeHandle;

private:
    void FollowInputs(float dt);
    float ForwardSpeed() const;
    void UpdateReversing();
    void FeedAnimator();
    void PoseHandlebar(const engine::Vec3& rest, float turn);
};

}  // namespace game
