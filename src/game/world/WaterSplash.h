#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Spray thrown up when the vehicle it sits on drives into water (a trigger tagged "Water"):
// one burst of `count` drops from the splash system, at the vehicle, each time it goes in.
class WaterSplash : public engine::Component {
    CC_COMPONENT(WaterSplash)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("splash", splash);
        v("count", count);
    }
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::ParticleSystem> splash;
    int count = 80;
};

}  // namespace game
