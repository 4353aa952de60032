/*
 * Keeps a fuel tank in seconds and draws what is left as the fill of a bar: Show sizes the tank,
 * Fill starts it full, and Drain burns some and tells when it is empty.
 */
#include "game/hud/FuelGauge.h"

#include "engine/ui/Image.h"

namespace game {

void FuelGauge::Show(float seconds) {
    tankSeconds = secondsLeft = seconds;
    SetShown(fuelBar, "fuelBar", true);
}

void FuelGauge::Fill() {
    if (engine::Image* fill = FillImage()) fill->SetFillAmount(1);
    running = true;
}

bool FuelGauge::Drain(float deltaSeconds) {
    engine::Image* fill = FillImage();
    if (!fill) return false;
    secondsLeft -= deltaSeconds;
    // A 200 s tank with 50 s left draws 0.25; a tank of no size draws empty instead of dividing by
    // zero.
    fill->SetFillAmount(tankSeconds > 0 ? secondsLeft / tankSeconds : 0);
    if (fill->FillAmount() > 0) return false;
    fill->SetFillAmount(0);
    secondsLeft = 0;
    running = false;
    return true;
}

engine::Image* FuelGauge::FillImage() const { return PartComponent<engine::Image>(fuelBar, "fuelBar", "Fill"); }

}  // namespace game
