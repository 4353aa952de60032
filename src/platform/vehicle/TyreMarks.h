#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"

namespace platform {

class CarController;

// What a sliding car leaves behind: while its tyres squeal hard (a hard turn, the hand brake at
// speed) and it is on the ground, the rear wheels lay skid marks on the road and smoke, thicker
// the harder the slide. Sits on the object with the CarController.
class TyreMarks final : public engine::Component {
    CC_COMPONENT(TyreMarks)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("marks", marks);
        v("rearLeft", rearLeft);
        v("rearRight", rearRight);
        v("leftSmoke", leftSmoke);
        v("rightSmoke", rightSmoke);
        v("minSqueal", minSqueal);
        v("smokeRate", smokeRate);
    }
    void Start() override;
    void LateUpdate() override;

    bool Sliding() const { return sliding_; }

    engine::Ref<engine::SkidMarks> marks;
    engine::Ref<engine::GameObject> rearLeft;
    engine::Ref<engine::GameObject> rearRight;
    engine::Ref<engine::ParticleSystem> leftSmoke;
    engine::Ref<engine::ParticleSystem> rightSmoke;
    float minSqueal = 0.35f;  // of the car's 0..1 squeal
    float smokeRate = 40;     // puffs a second a wheel at the hardest slide

private:
    void Mark(int track, const engine::GameObject* wheel, float strength);
    void Smoke(engine::ParticleSystem* smoke, float strength);

    CarController* car_ = nullptr;
    bool sliding_ = false;
};

}  // namespace platform
