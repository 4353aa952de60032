#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
struct Collision;
}  // namespace engine

namespace platform {

// What the player feels of a hard hit (the thump is the sound's): a short shake of the follow
// camera, a rumble of the controller or the phone and a shower of sparks where the car met what it
// hit (on the edge of its box facing the blow), all stronger the harder the blow, from
// minImpactSpeed to fullImpactSpeed. A blow within coolDown seconds of the last is the same crash.
class HardHitFeedback final : public engine::Component {
    CC_COMPONENT(HardHitFeedback)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("minImpactSpeed", minImpactSpeed);
        v("fullImpactSpeed", fullImpactSpeed);
        v("coolDown", coolDown);
        v("sparks", sparks);
        v("sparkCount", sparkCount);
        v("halfExtents", halfExtents);
    }
    void OnCollisionEnter(const engine::Collision& collision) override;

    float minImpactSpeed = 6.0f;    // m/s: a scrape along a wall is not a hit
    float fullImpactSpeed = 16.0f;  // m/s
    float coolDown = 0.5f;          // seconds of game time
    engine::Ref<engine::ParticleSystem> sparks;
    int sparkCount = 40;                                  // at the hardest blow
    engine::Vec3 halfExtents{0.9f, 0.5f, 2.2f};           // metres: where the body's edge is

    static constexpr float kShakeMetres = 0.25f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kRumbleSeconds = 0.3f;

private:
    void Spark(const engine::Vec3& towardsHit, float strength);

    double lastHit_ = -1e9;
};

}  // namespace platform
