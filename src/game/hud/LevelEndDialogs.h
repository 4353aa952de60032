#pragma once
#include <string>
#include <string_view>

#include "game/core/FailReason.h"
#include "game/core/LevelRecords.h"
#include "game/hud/HudPart.h"

namespace game {

// The screens and dialogs that end a level: the time-over and fuel-ended screens, the fail
// dialog with its reason and its continue offers, and the complete dialog with the run's figures
// and stars.
class LevelEndDialogs : public HudPart {
public:
    // The fail dialog's parts that carry the two continue offers.
    static constexpr const char* kTimeOffer = "ExtraTimeOffer";
    static constexpr const char* kFuelOffer = "ExtraFuelOffer";

    // What a win shows on the complete dialog.
    struct Win {
        bool timed = false;        // a city level's countdown; a stunt course shows its time taken
        float secondsLeft = 0;
        float secondsTaken = 0;
        int coins = 0;
        int coinsTotal = 0;        // 0 when the level holds none to count
        int hits = 0;
        int stars = 1;
        LevelRecords::Record best;  // after this win
        bool newBestTime = false;
    };

    using HudPart::HudPart;

    // Claims the one failure screen a level shows until a continue clears it; false when one
    // has been shown already.
    bool ClaimFailureScreen(const char* failType);
    void ClearFailure();
    // Extra time continues a countdown failure, extra fuel a fuel failure; nothing else (a fall,
    // water, a wrecked vehicle) can be watched away.
    void ShowFailDialog(FailReason reason, bool canContinue);
    void HideFailDialog() { SetShown(levelFailDialog, "levelFailDialog", false); }
    void ShowCompleteDialog(const Win& win);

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
    void ShowReason(FailReason reason);
    void ShowFigures(const Win& win);
    void ShowStars(int stars);
    void WriteText(const engine::Ref<engine::GameObject>& dialog, const char* field, std::string_view part,
                   std::string_view text);
};

}  // namespace game
