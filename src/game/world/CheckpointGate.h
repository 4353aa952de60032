#pragma once
#include "engine/object/Component.h"

namespace game {

// A checkpoint gate: the player's vehicle passing it plays the checkpoint cue and the gate is
// gone, so it sounds once.
class CheckpointGate : public engine::Component {
    CC_COMPONENT(CheckpointGate)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
