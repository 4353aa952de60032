#include "game/hud/DamageGauge.h"

#include "engine/ui/Image.h"

namespace game {

namespace {
// A fill this close to empty is empty: five steps of 0.2 in floats do not quite reach 0.
constexpr float kEmptyFill = 1e-4f;
}  // namespace

void DamageGauge::Hit() {
    ++hits;
    engine::Image* fill = PartComponent<engine::Image>(damageBar, "damageBar", "Fill");
    if (!fill) return;
    const float left = fill->FillAmount() - kDamagePerHit;
    fill->SetFillAmount(left < kEmptyFill ? 0 : left);
}

}  // namespace game
