#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The damage bar: it only shows the hits; the vehicle manager counts them against the vehicle's
// strength.
class DamageGauge : public HudPart {
public:
    static constexpr float kDamagePerHit = 0.2f;

    using HudPart::HudPart;

    void Show() { SetShown(damageBar, "damageBar", true); }
    void Hit();

    engine::Ref<engine::GameObject> damageBar;
    int hits = 0;  // this level's, for the complete dialog
};

}  // namespace game
