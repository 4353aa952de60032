#pragma once
#include "engine/object/Component.h"

namespace game {

// The HUD's horn button: sounds the horn of the player's vehicle in play, if there is one.
class HornButton final : public engine::Component {
    CC_COMPONENT(HornButton)
public:
    void Press();
};

}  // namespace game
