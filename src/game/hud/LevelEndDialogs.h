#pragma once
#include <string>

#include "game/hud/HudPart.h"

namespace game {

// The screens and dialogs that end a level: the time-over and fuel-ended screens, the fail
// dialog with its continue offers, and the complete dialog.
class LevelEndDialogs : public HudPart {
public:
    // The fail dialog's parts that carry the two continue offers.
    static constexpr const char* kTimeOffer = "ExtraTimeOffer";
    static constexpr const char* kFuelOffer = "ExtraFuelOffer";

    using HudPart::HudPart;

    // Claims the one failure screen a level shows until a continue clears it; false when one
    // has been shown already.
    bool ClaimFailureScreen(const char* failType);
    void ClearFailure();
    // Extra time continues a countdown failure, extra fuel a fuel failure; nothing else (a fall,
    // water, a wrecked vehicle) can be watched away.
    void ShowFailDialog(bool canContinue);
    void HideFailDialog() { SetShown(levelFailDialog, "levelFailDialog", false); }
    void ShowCompleteDialog() { SetShown(levelCompleteDialog, "levelCompleteDialog", true); }

    engine::Ref<engine::GameObject> levelFailDialog;
    engine::Ref<engine::GameObject> levelCompleteDialog;
    engine::Ref<engine::GameObject> timeOverScreen;
    engine::Ref<engine::GameObject> fuelEndedScreen;

    // A failure screen has been shown; blocks a second one until a continue clears it.
    bool failScreenShown = false;
    // "time" or "fuel" after a screen-led failure; empty after a fall or water failure.
    std::string levelFailType;

private:
    void ShowContinueOffers(bool canContinue);
};

}  // namespace game
