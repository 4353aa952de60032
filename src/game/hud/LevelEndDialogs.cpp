#include "game/hud/LevelEndDialogs.h"

namespace game {

bool LevelEndDialogs::ClaimFailureScreen(const char* failType) {
    if (failScreenShown) return false;
    failScreenShown = true;
    levelFailType = failType;
    return true;
}

void LevelEndDialogs::ClearFailure() {
    failScreenShown = false;
    levelFailType.clear();
}

void LevelEndDialogs::ShowFailDialog(bool canContinue) {
    SetShown(levelFailDialog, "levelFailDialog", true);
    ShowContinueOffers(canContinue);
}

void LevelEndDialogs::ShowContinueOffers(bool canContinue) {
    if (!levelFailDialog) return;  // already named by the caller
    engine::GameObject* timeOffer = Part(levelFailDialog, "levelFailDialog", kTimeOffer);
    engine::GameObject* fuelOffer = Part(levelFailDialog, "levelFailDialog", kFuelOffer);
    if (!timeOffer || !fuelOffer) return;
    timeOffer->SetActive(canContinue && levelFailType == "time");
    fuelOffer->SetActive(canContinue && levelFailType == "fuel");
}

}  // namespace game
