#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The rate-us prompt: every fifth gameplay start, counted across runs, until the player says never.
class RatePrompt : public HudPart {
public:
    static constexpr int kRatePromptEvery = 5;

    using HudPart::HudPart;

    // Counts a gameplay start; true when this start asks for a rating.
    bool CountStart();
    void Show() { SetShown(rateUsDialog, "rateUsDialog", true); }
    void Hide() { SetShown(rateUsDialog, "rateUsDialog", false); }
    void Never();
    // Rating does not set "RateNever": the prompt comes back five starts later.
    void Rate();

    engine::Ref<engine::GameObject> rateUsDialog;
};

}  // namespace game
