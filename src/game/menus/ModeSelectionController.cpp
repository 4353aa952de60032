/*
 * Drives the step between the main menu and the two level selections. Showing the screen reads the
 * saved city level, may start the delayed opening of the challenge card, and notes the frame so
 * that Update can ignore a back key belonging to the previous screen. A card saves its mode and
 * opens its level selection; back swaps music and canvas to the menu. Each way out checks its
 * references first and hides this object last.
 */
#include "game/menus/ModeSelectionController.h"

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/input/Input.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MenuRefs.h"
#include "platform/analytics/CustomAnalytics.h"

namespace game {

void ModeSelectionController::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&ModeSelectionController::CityCard>(kTypeName, "CityCard");
    MethodRegistry::Bind<&ModeSelectionController::StuntCard>(kTypeName, "StuntCard");
    MethodRegistry::Bind<&ModeSelectionController::InfoHint>(kTypeName, "InfoHint");
    MethodRegistry::Bind<&ModeSelectionController::BackButtonClicked>(kTypeName, "BackButtonClicked");
}

void ModeSelectionController::Reflect(engine::FieldVisitor& v) {
    v("stuntCard", stuntCard);
    v("locked", locked);
    v("infoText", infoText);
    v("levelSelectionCanvas", levelSelectionCanvas);
    v("challengeLevelSelectionCanvas", challengeLevelSelectionCanvas);
    v("mainMenuCanvas", mainMenuCanvas);
    v("selectionMusic", selectionMusic);
    v("mainMenuMusic", mainMenuMusic);
    v("buttonSound", buttonSound);
}

void ModeSelectionController::OnEnable() {
    unlockedCityLevel = SavedProgress::LevelUnlocked(SavedProgress::kCityMode);
    // With 3 saved no routine starts and the card stays shut; with 4 it opens one second later.
    // This runs on every showing, so leaving before the second is up only puts the opening off
    // until the next visit.
    if (unlockedCityLevel >= kChallengeOpensAt) StartRoutine(UnlockChallenge());
    // If the screen is shown in frame 500, Update skips the key for that frame and listens from
    // 501 on.
    shownAtFrame = engine::Time::FrameCount();
}

// Hiding the screen stops the hint's routine, which would leave the hint up on the next visit.
void ModeSelectionController::OnDisable() {
    if (infoText) infoText->SetActive(false);
}

// The release that brought the player back from a level selection this frame is not a second back.
void ModeSelectionController::Update() {
    if (engine::Time::FrameCount() == shownAtFrame) return;
    if (engine::Input::GetKeyUp(engine::Input::kBackKey)) BackButtonClicked();
}

void ModeSelectionController::BackButtonClicked() {
    // All four references are tested before anything changes, so a missing one cannot leave the
    // music swapped with the menu still hidden.
    if (!MenuRefs::Check(*this, "BackButtonClicked",
                         {MENU_REF(mainMenuCanvas), MENU_REF(selectionMusic), MENU_REF(mainMenuMusic),
                          MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    selectionMusic->SetActive(false);
    mainMenuMusic->SetActive(true);
    mainMenuCanvas->SetActive(true);
    GetGameObject()->SetActive(false);
}

engine::Routine ModeSelectionController::UnlockChallenge() {
    // Real seconds, so the wait also ends while game time is stopped.
    co_await engine::WaitForSecondsRealtime(kUnlockDelay);
    engine::Button* card = stuntCard ? stuntCard->GetComponent<engine::Button>() : nullptr;
    engine::Animator* animator = locked ? locked->GetComponent<engine::Animator>() : nullptr;
    // The names logged here are those of the locals: "card" stands for the Button on stuntCard,
    // "animator" for the Animator on locked.
    if (!MenuRefs::Check(*this, "the challenge unlock", {MENU_REF(card), MENU_REF(animator)})) co_return;
    animator->SetEnabled(true);
    // This is what lets StuntCard be reached, since StuntCard itself does not look at the saved
    // level.
    card->interactable = true;
    locked->SetActive(false);
}

void ModeSelectionController::CityCard() {
    ChooseMode(SavedProgress::kCityMode, levelSelectionCanvas, "CityCard", "City_Mode_Clicked");
}

// The card's button is not interactable while the mode is locked, so there is no check here.
void ModeSelectionController::StuntCard() {
    ChooseMode(SavedProgress::kChallengeMode, challengeLevelSelectionCanvas, "StuntCard", "Offroad_Mode_Clicked");
}

void ModeSelectionController::ChooseMode(int mode, engine::Ref<engine::GameObject>& screen, const char* operation,
                              const char* event) {
    if (!MenuRefs::Check(*this, operation, {{mode == SavedProgress::kCityMode ? "levelSelectionCanvas"
                                                                              : "challengeLevelSelectionCanvas",
                                             static_cast<bool>(screen)}}))
        return;
    // Written before the screen is shown, because the level selection works from the saved mode
    // and would otherwise come up with the previous one.
    engine::Prefs().SetInt(SavedProgress::kModeSelection, mode);
    screen->SetActive(true);
    platform::CustomAnalytics::LogDesignEvent(event);
    GetGameObject()->SetActive(false);
}

void ModeSelectionController::InfoHint() {
    if (!MenuRefs::Check(*this, "InfoHint", {MENU_REF(infoText)})) return;
    StartRoutine(ShowHint());
}

// Each tap runs its own routine; the first to end hides the hint.
engine::Routine ModeSelectionController::ShowHint() {
    infoText->SetActive(true);
    // Two taps at 0 s and 2 s give waits ending at 3 s and 5 s: the hint goes at 3 s, and the
    // second wait then hides what is already hidden.
    co_await engine::WaitForSecondsRealtime(kHintSeconds);
    if (infoText) infoText->SetActive(false);
}

}  // namespace game
