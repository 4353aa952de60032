#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The police chase's danger light: off, on, and the red screen edge while on.
class DangerGauge : public HudPart {
public:
    using HudPart::HudPart;

    void Show();
    void Set(bool inDanger);

    engine::Ref<engine::GameObject> dangerBarOff;
    engine::Ref<engine::GameObject> dangerBarOn;
    engine::Ref<engine::GameObject> dangerImageScreen;
};

}  // namespace game
