#pragma once
#include "engine/object/Component.h"

namespace engine {
struct Collision;
}

namespace platform {

// What the player feels of a hard hit (the thump is the sound's): a short shake of the follow
// camera and a rumble of the controller or the phone, both stronger the harder the blow, from
// minImpactSpeed to fullImpactSpeed. A blow within coolDown seconds of the last is the same crash.
class HardHitFeedback final : public engine::Component {
    CC_COMPONENT(HardHitFeedback)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("minImpactSpeed", minImpactSpeed);
        v("fullImpactSpeed", fullImpactSpeed);
        v("coolDown", coolDown);
    }
    void OnCollisionEnter(const engine::Collision& collision) override;

    float minImpactSpeed = 6.0f;    // m/s: a scrape along a wall is not a hit
    float fullImpactSpeed = 16.0f;  // m/s
    float coolDown = 0.5f;          // seconds of game time

    static constexpr float kShakeMetres = 0.25f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kRumbleSeconds = 0.3f;

private:
    double lastHit_ = -1e9;
};

}  // namespace platform
