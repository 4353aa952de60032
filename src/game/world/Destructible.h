#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A prop that falls apart when a vehicle drives into it: its trigger volume (on the prop's own
// object) releases the pieces, its direct children, whose kinematic bodies then fall and tumble.
// Only kit vehicles break it; traffic cars and other colliders leave it standing.
class Destructible : public engine::Component {
    CC_COMPONENT(Destructible)
public:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // One entry per direct child, in child order; empty for a child without a body.
    std::vector<engine::Ref<engine::Rigidbody>> parts;
};

}  // namespace game
