#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// A checkpoint that greets an object tagged "Player" (a figure on foot, not the vehicle) with a
// text for 2 s of game time: `checkpointText` is shown, then hidden again. Without a text set
// the routine only waits.
class CheckpointGreeting : public engine::Component {
    CC_COMPONENT(CheckpointGreeting)
public:
    static constexpr double kTextSeconds = 2;  // game time
    static constexpr const char* kPlayerTag = "Player";

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine ShowText();

    engine::Ref<engine::GameObject> checkpointText;
};

}  // namespace game
