/*
 * The lights are two objects switched in opposite directions; Set writes every state anew, so its
 * result does not depend on the previous call.
 */
#include "game/hud/DangerGauge.h"

namespace game {

void DangerGauge::Show() {
    SetShown(dangerBarOff, "dangerBarOff", true);
    SetShown(dangerBarOn, "dangerBarOn", false);
}

void DangerGauge::Set(bool inDanger) {
    SetShown(dangerBarOff, "dangerBarOff", !inDanger);
    SetShown(dangerBarOn, "dangerBarOn", inDanger);
    SetShown(dangerImageScreen, "dangerImageScreen", inDanger);
}

}  // namespace game
