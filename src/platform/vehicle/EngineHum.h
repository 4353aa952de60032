#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace platform {

// The engine of a vehicle the player does not drive (a chase car, traffic): its looping source's
// pitch rises with the speed the object is seen to move at, from idlePitch standing to topPitch
// at topSpeedKmh. The source's own distance falloff and panning place it around the listener.
class EngineHum final : public engine::Component {
    CC_COMPONENT(EngineHum)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("sound", sound);
        v("idlePitch", idlePitch);
        v("topPitch", topPitch);
        v("topSpeedKmh", topSpeedKmh);
    }
    void OnEnable() override;
    void Update() override;

    float SpeedKmh() const { return speedKmh_; }

    engine::Ref<engine::AudioSource> sound;
    float idlePitch = 0.8f;
    float topPitch = 1.4f;
    float topSpeedKmh = 90;

private:
    engine::Vec3 lastPosition_;
    float speedKmh_ = 0;
};

}  // namespace platform
