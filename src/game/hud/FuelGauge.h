#pragma once
#include "game/hud/HudPart.h"

namespace engine {
class Image;
}

namespace game {

// The fuel gauge: its bar and its own tank, in seconds of driving, apart from the countdown.
class FuelGauge : public HudPart {
public:
    using HudPart::HudPart;

    void Show(float tankSeconds);
    void Fill();
    void Stop() { running = false; }
    // Burns `deltaSeconds` of fuel; true when the tank is empty after it (every step on an
    // empty tank, whoever asks: the failure screen is what shows only once).
    bool Drain(float deltaSeconds);

    engine::Ref<engine::GameObject> fuelBar;
    bool running = false;
    float tankSeconds = 0;
    float secondsLeft = 0;

private:
    engine::Image* FillImage() const;
};

}  // namespace game
