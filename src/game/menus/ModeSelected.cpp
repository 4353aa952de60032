/*
 * Runs a mode choice between a city card and a challenge card. On being shown it reads the saved
 * city progress and, if that is far enough, opens the challenge card after a delay. Either card
 * goes through ChooseMode, which saves the mode and swaps this screen for a level selection. The
 * hint runs on its own timed routine.
 */
#include "game/menus/ModeSelected.h"

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MenuRefs.h"
#include "platform/analytics/CustomAnalytics.h"

namespace game {

void ModeSelected::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&ModeSelected::CityCard>(kTypeName, "CityCard");
    MethodRegistry::Bind<&ModeSelected::StuntCard>(kTypeName, "StuntCard");
    MethodRegistry::Bind<&ModeSelected::InfoHint>(kTypeName, "InfoHint");
}

void ModeSelected::Reflect(engine::FieldVisitor& v) {
    v("stuntcard", stuntcard);
    v("locked", locked);
    v("infoText", infoText);
    v("levelSelectionCanvas", levelSelectionCanvas);
    v("levelSelectionCanvasOffroad", levelSelectionCanvasOffroad);
}

void ModeSelected::OnEnable() {
    unlocked_cityLevel = SavedProgress::LevelUnlocked(SavedProgress::kCityMode);
    // Below the threshold nothing is started and the card stays as the scene set it; nothing here
    // locks it again.
    if (unlocked_cityLevel >= kChallengeOpensAt) StartRoutine(UnlockChallenge());
}

engine::Routine ModeSelected::UnlockChallenge() {
    co_await engine::WaitForSecondsRealtime(kUnlockDelay);
    // Looked up after the wait, so the components are the ones present when they are used. A
    // missing object and a missing component both end as null and fail the same check.
    engine::Button* card = stuntcard ? stuntcard->GetComponent<engine::Button>() : nullptr;
    engine::Animator* animator = locked ? locked->GetComponent<engine::Animator>() : nullptr;
    if (!MenuRefs::Check(*this, "the challenge unlock", {MENU_REF(card), MENU_REF(animator)})) co_return;
    animator->SetEnabled(true);
    card->interactable = true;
    // Needs no test of its own: a non-null animator was found through this reference.
    locked->SetActive(false);
}

void ModeSelected::CityCard() {
    ChooseMode(SavedProgress::kCityMode, levelSelectionCanvas, "CityCard", "City_Mode_Clicked");
}

// The card's button is not interactable while the mode is locked, so there is no check here.
void ModeSelected::StuntCard() {
    ChooseMode(SavedProgress::kChallengeMode, levelSelectionCanvasOffroad, "StuntCard", "Offroad_Mode_Clicked");
}

void ModeSelected::ChooseMode(int mode, engine::Ref<engine::GameObject>& screen, const char* operation,
                              const char* event) {
    // The entry is built by hand because MENU_REF would report the parameter's name, "screen",
    // instead of the field that is unset.
    if (!MenuRefs::Check(*this, operation, {{mode == SavedProgress::kCityMode ? "levelSelectionCanvas"
                                                                              : "levelSelectionCanvasOffroad",
                                             static_cast<bool>(screen)}}))
        return;
    // Saved only after the check, so a missing screen leaves the earlier mode in place.
    engine::Prefs().SetInt(SavedProgress::kModeSelection, mode);
    screen->SetActive(true);
    platform::CustomAnalytics::logDesignEvent(event);
    GetGameObject()->SetActive(false);
}

void ModeSelected::InfoHint() {
    if (!MenuRefs::Check(*this, "InfoHint", {MENU_REF(infoText)})) return;
    StartRoutine(ShowHint());
}

// Each tap runs its own routine; the first to end hides the hint.
engine::Routine ModeSelected::ShowHint() {
    infoText->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kHintSeconds);
    // Tested again because the reference may have emptied during the wait.
    if (infoText) infoText->SetActive(false);
}

}  // namespace game
