#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
}

namespace game {

// Holds a traffic car while the player's vehicle (tag "Bike") is inside the car's trigger volume
// and sounds the horn once on its way in, unless it is already sounding. It pauses the mover
// only: the car's isDriving stays as it was, so the wheels keep turning while the car waits.
class TrafficTrigger final : public engine::Component {
    CC_COMPONENT(TrafficTrigger)
public:
    static constexpr const char* kPlayerTag = "Bike";

    void Reflect(engine::FieldVisitor& v) override { v("horn", horn); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    engine::Ref<engine::AudioSource> horn;

private:
    static bool IsPlayer(const engine::Collider* other);
};

}  // namespace game
