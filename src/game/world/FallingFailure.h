#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

// A trigger volume where the vehicle falls off the course: the fall plays at half speed under the
// cinematic camera for 2.75 real seconds, then the level fails. Each entry plays its own fall.
class FallingFailure : public engine::Component {
    CC_COMPONENT(FallingFailure)
public:
    static constexpr float kTimeScale = 0.5f;
    // Coarser than normal: the fall needs no fine physics and half speed is cheap this way.
    static constexpr float kFixedStep = 0.04f;
    static constexpr double kSeconds = 2.75;  // real time

    void OnEnable() override;
    // A slow motion cut short by its object going away withdraws its request with it.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine PlaySlowMotion();

    engine::Ref<platform::FollowCamera> followCamera;
};

}  // namespace game
