/*
 * Fills and shows the dialogs that close a level, and keeps the claim that lets one failure
 * through at a time. ClaimFailureScreen records the failure type, ShowFailDialog reads it to pick
 * the continue offer, and ClearFailure resets both so that a later failure can claim again. The
 * complete dialog is written from the Win it is given and keeps nothing between calls. A missing
 * label, icon or star is logged and skipped while the others are still written.
 */
#include "game/hud/LevelEndDialogs.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StarRating.h"
#include "game/hud/CountdownFormat.h"

namespace game {

namespace {
const engine::Vec3 kStarEarned{1, 1, 1};
const engine::Vec3 kStarMissing{0.3f, 0.3f, 0.35f};
constexpr float kStarMissingAlpha = 0.6f;

std::string HitsText(int hits) {
    if (hits == 0) return "no hits";
    return std::to_string(hits) + (hits == 1 ? " hit" : " hits");
}
}  // namespace

// The first failure wins: a second claim gets false and leaves levelFailType as it was, so fuel
// running out after a "time" claim still counts as "time".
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

// levelFailType must be settled before this call, since the offers are chosen from it; reason
// decides just the title, message and icon.
void LevelEndDialogs::ShowFailDialog(FailReason reason, bool canContinue) {
    SetShown(levelFailDialog, "levelFailDialog", true);
    ShowReason(reason);
    ShowContinueOffers(canContinue);
}

void LevelEndDialogs::ShowReason(FailReason reason) {
    if (!levelFailDialog) return;  // already named by the caller
    const FailReasonText& text = TextOf(reason);
    WriteText(levelFailDialog, "levelFailDialog", "Title", text.title);
    WriteText(levelFailDialog, "levelFailDialog", "Message", text.message);
    if (engine::Image* icon = PartComponent<engine::Image>(levelFailDialog, "levelFailDialog", "Icon"))
        icon->sprite = text.icon;
}

void LevelEndDialogs::ShowContinueOffers(bool canContinue) {
    if (!levelFailDialog) return;  // already named by the caller
    engine::GameObject* timeOffer = Part(levelFailDialog, "levelFailDialog", kTimeOffer);
    engine::GameObject* fuelOffer = Part(levelFailDialog, "levelFailDialog", kFuelOffer);
    // Both offers must be found before either is touched, so with one missing neither changes.
    if (!timeOffer || !fuelOffer) return;
    // At most one offer shows, as the type cannot match both. An empty type hides both, even when
    // canContinue is true.
    timeOffer->SetActive(canContinue && levelFailType == "time");
    fuelOffer->SetActive(canContinue && levelFailType == "fuel");
}

void LevelEndDialogs::ShowCompleteDialog(const Win& win) {
    SetShown(levelCompleteDialog, "levelCompleteDialog", true);
    if (!levelCompleteDialog) return;  // already named
    ShowFigures(win);
    ShowStars(win.stars);
}

void LevelEndDialogs::ShowFigures(const Win& win) {
    const char* field = "levelCompleteDialog";
    const std::string time = win.timed ? CountdownFormat::Tenths(LevelRecords::ToTenths(win.secondsLeft)) + " left"
                                       : CountdownFormat::Tenths(LevelRecords::ToTenths(win.secondsTaken));
    WriteText(levelCompleteDialog, field, "Figures/Time/Text", time);
    std::string coins = std::to_string(win.coins);
    // With 7 of 20 coins this reads "7 / 20"; a total of 0 leaves plain "7".
    if (win.coinsTotal > 0) coins += " / " + std::to_string(win.coinsTotal);
    WriteText(levelCompleteDialog, field, "Figures/Coins/Text", coins);
    WriteText(levelCompleteDialog, field, "Figures/Hits/Text", HitsText(win.hits));
    const std::string best = CountdownFormat::Tenths(win.best.bestTenths);
    // The label is written in both branches, so no text from an earlier showing stays behind.
    if (!win.best.HasTime())
        WriteText(levelCompleteDialog, field, "BestTime", "");  // a mode that keeps no records
    else
        WriteText(levelCompleteDialog, field, "BestTime", (win.newBestTime ? "New best time: " : "Best time: ") + best);
}

void LevelEndDialogs::ShowStars(int stars) {
    // Part names count from 1: with stars at 2, Star_1 and Star_2 are lit and the higher ones
    // dimmed. Both looks are set explicitly, so a dialog shown again carries nothing over.
    for (int i = 1; i <= StarRating::kMaxStars; ++i) {
        const std::string name = "Stars/Star_" + std::to_string(i);
        engine::Image* star = PartComponent<engine::Image>(levelCompleteDialog, "levelCompleteDialog", name);
        if (!star) continue;
        star->color = i <= stars ? kStarEarned : kStarMissing;
        star->SetAlpha(i <= stars ? 1.0f : kStarMissingAlpha);
    }
}

void LevelEndDialogs::WriteText(const engine::Ref<engine::GameObject>& dialog, const char* field,
                                std::string_view part, std::string_view text) {
    if (engine::Text* label = PartComponent<engine::Text>(dialog, field, part)) label->SetText(text);
}

}  // namespace game
