#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

// The game's addition to every vehicle of the kit, on the vehicle's root next to its
// CarController: in the city mode a vehicle thrown upwards plays in slow motion for 2 real
// seconds under the cinematic camera, which goes back to the player's view once the vehicle lands.
// The rear-left wheel's height is sampled every quarter of a real second.
class JumpSlowMotion : public engine::Component {
    CC_COMPONENT(JumpSlowMotion)
public:
    static constexpr float kRiseThreshold = 1.1f;      // metres between two samples
    static constexpr double kSampleSeconds = 0.25;     // real time
    static constexpr float kTimeScale = 0.3f;
    static constexpr float kFixedStep = 0.004f;
    static constexpr double kSlowSeconds = 2;          // real time

    void Start() override;
    // A slow motion cut short by its object going away withdraws its request with it.
    void OnDisable() override;

    engine::Routine PlaySlowMotion();

    engine::Ref<platform::FollowCamera> followCamera;

private:
    bool IsJumping(const platform::CarController& car, float lastHeight) const;
};

}  // namespace game
