#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
struct Collision;
}

namespace game {

// The thump of the player's vehicle hitting anything solid: louder and deeper the harder the
// blow, from a knock at minImpactSpeed to the full crash at fullImpactSpeed. A blow within
// coolDown seconds of the last is the same crash still settling and is not heard again.
class CrashThump final : public engine::Component {
    CC_COMPONENT(CrashThump)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("sound", sound);
        v("minImpactSpeed", minImpactSpeed);
        v("fullImpactSpeed", fullImpactSpeed);
        v("coolDown", coolDown);
    }
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ref<engine::AudioSource> sound;
    float minImpactSpeed = 2.0f;   // m/s
    float fullImpactSpeed = 14.0f;  // m/s
    float coolDown = 0.3f;          // seconds of game time

private:
    double lastThump_ = -1e9;
};

}  // namespace game
