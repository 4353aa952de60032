/*
 * Runs the level selection screen. Enabling it reads the unlock counts, then takes the locks off
 * the open levels and fills in their records for the current mode. A tapped level either starts at
 * once or, when locked, brings up the video offer; once that video completes, the level goes
 * through StartLevel too. StartLevel stores the level number and begins an asynchronous load,
 * whose handle in `loading_` keeps a second start out while the first is under way.
 */
#include "game/menus/LevelSelectionController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleRequests.h"
#include "engine/ui/Image.h"
#include "game/core/LevelRecords.h"
#include "game/core/SavedProgress.h"
#include "game/core/StarRating.h"
#include "game/hud/CountdownFormat.h"
#include "game/menus/LoadingProgressBar.h"
#include "game/menus/MenuRefs.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"

namespace game {

using LSC = LevelSelectionController;

void LSC::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&LSC::SelectButtonClicked>(kTypeName, "SelectButtonClicked");
    MethodRegistry::Bind<&LSC::BackButtonClicked>(kTypeName, "BackButtonClicked");
    MethodRegistry::Bind<&LSC::WatchVideo>(kTypeName, "WatchVideo");
    MethodRegistry::Bind<&LSC::RewardedVideoComplete>(kTypeName, "RewardedVideoComplete");
    MethodRegistry::Bind<&LSC::PlayUnlockedByVideo>(kTypeName, "PlayUnlockedByVideo");
    MethodRegistry::Bind<&LSC::InitCityLevels>(kTypeName, "InitCityLevels");
    MethodRegistry::Bind<&LSC::InitChallengeLevels>(kTypeName,
                                                                        "InitChallengeLevels");
    MethodRegistry::Bind<&LSC::RevealCityLevels>(kTypeName, "RevealCityLevels");
    MethodRegistry::Bind<&LSC::RevealChallengeLevels>(kTypeName, "RevealChallengeLevels");
}

std::string_view LSC::GameplaySceneOf(int mode) {
    // Any mode but the challenge mode gets the city scene; the callers of StartLevel rule out
    // other modes beforehand.
    return mode == SavedProgress::kChallengeMode ? kChallengeScene : kCityScene;
}

void LSC::Reflect(engine::FieldVisitor& v) {
    v("cityLevel", cityLevel);
    v("challengeLevel", challengeLevel);
    v("currentLevelSelected", currentLevelSelected);
    v("loadingScreen", loadingScreen);
    v("vehicleSelectionCanvas", vehicleSelectionCanvas);
    v("buttonSound", buttonSound);
    v("videoOffer", videoOffer);
    v("videoOfferText", videoOfferText);
}

// --- Showing the screen ------------------------------------------------------------------------

void LSC::OnEnable() {
    // Read again on every enabling, so levels unlocked since the last visit open now. This must
    // come before the Init calls below, which work from these two counts.
    unlockedCityLevels = SavedProgress::LevelUnlocked(SavedProgress::kCityMode);
    unlockedChallengeLevels = SavedProgress::LevelUnlocked(SavedProgress::kChallengeMode);
    // A locked level chosen on an earlier visit is forgotten, which keeps WatchVideo inactive
    // until a new choice.
    lockedLevelChosen_ = false;
    if (videoOffer) videoOffer->SetActive(false);
    const int mode = SavedProgress::Mode();
    if (mode == SavedProgress::kCityMode) InitCityLevels();
    if (mode == SavedProgress::kChallengeMode) InitChallengeLevels();
    platform::LocalAdService::Instance().RewardedVideoCompleted.Subscribe<&LSC::RewardedVideoComplete>(this);
}

void LSC::OnDisable() {
    platform::LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this);
    videoOffered_ = false;  // a video that ends after the player left starts nothing
}

// A failed level may have left the world in slow motion; the menu runs at normal speed, physics
// step included, so the level about to load starts at normal speed too.
void LSC::ResetTimeScale() {
    engine::TimeScaleRequests::Clear();
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
}

void LSC::InitCityLevels() {
    ResetTimeScale();
    Reveal(cityLevel, unlockedCityLevels);
    ShowRecords(cityLevel, SavedProgress::kCityMode, unlockedCityLevels);
}

void LSC::InitChallengeLevels() {
    ResetTimeScale();
    Reveal(challengeLevel, unlockedChallengeLevels);
    ShowRecords(challengeLevel, SavedProgress::kChallengeMode, unlockedChallengeLevels);
    // Must come before the reveal below: run after it, this could hide the burst that had just
    // been shown.
    HideMarkers();
    const int newest = std::min(unlockedChallengeLevels, static_cast<int>(challengeLevel.size()));
    // Plays the burst once per newly opened level. With 4 levels open and 3 stored, 3 < 4 plays it
    // over level 4; the reveal then stores 4, and on the next visit 4 < 4 is false. Level 1 alone
    // gives no burst.
    if (newest > 1 && engine::Prefs().GetInt(kBurstShownKey, 1) < newest) RevealChallengeLevels();
}

// The bursts stand in the buttons from the start; only the staged reveal shows one.
void LSC::HideMarkers() {
    // The marker is taken by its position here but by the name "Unlock" in StagedChallengeReveal,
    // so that child must stay at index 1 of each button.
    for (auto& button : challengeLevel)
        if (engine::GameObject* marker = button ? button->GetChild(1) : nullptr) marker->SetActive(false);
}

engine::GameObject* LSC::ChildOf(std::vector<engine::Ref<engine::GameObject>>& buttons, int index,
                                 std::string_view part) {
    // The index is not checked here: callers must keep it from 0 to the number of buttons less
    // one. An unset button and a missing child both give null, and the log names the level counted
    // from 1.
    engine::GameObject* button = buttons[static_cast<size_t>(index)].Get();
    engine::GameObject* found = button ? button->FindChild(part) : nullptr;
    if (!found)
        engine::DebugLog::Error("LevelSelectionController {}: level button {} {}", GetGameObject()->Path(), index + 1,
                                button ? "has no child " + std::string(part) : std::string("is not set"));
    return found;
}

// Levels 1 to `open`, as far as there are buttons.
void LSC::Reveal(std::vector<engine::Ref<engine::GameObject>>& buttons, int open) {
    // More levels may be open than there are buttons: 12 open with 10 buttons stops at 10. Locks
    // are only hidden here, never put back.
    const int count = std::min(open, static_cast<int>(buttons.size()));
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* lock = ChildOf(buttons, i, "Lock")) lock->SetActive(false);
}

// Each open level's button shows the stars earned and the fastest win; a level not yet won shows
// neither, and a locked one only its lock.
void LSC::ShowRecords(std::vector<engine::Ref<engine::GameObject>>& buttons, int mode, int open) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        engine::GameObject* stars = ChildOf(buttons, i, "Stars");
        engine::GameObject* best = ChildOf(buttons, i, "BestTime");
        // A button lacking either part is skipped, and the others are still filled in.
        if (!stars || !best) continue;
        const LevelRecords::Record record = LevelRecords::Of(mode, i + 1);
        // Buttons count from 0 and levels from 1. With 3 levels open, index 2 is level 3 and may
        // show a record, while index 3 is level 4 and may not, even if stars are stored for it.
        const bool won = i < open && record.stars > 0;
        stars->SetActive(won);
        // A win without a stored time shows its stars alone.
        best->SetActive(won && record.HasTime());
        if (!won) continue;
        ShowStars(*stars, record.stars);
        if (auto* text = best->GetComponent<engine::Text>()) text->SetText(CountdownFormat::Tenths(record.bestTenths));
    }
}

void LSC::ShowStars(engine::GameObject& stars, int earned) {
    for (int k = 1; k <= StarRating::kMaxStars; ++k) {
        // The stars are found by name from Star_1 up. With 2 earned, Star_1 and Star_2 become
        // opaque and later ones get kMissingStarAlpha; a star that is not there is passed over.
        engine::GameObject* star = stars.FindChild("Star_" + std::to_string(k));
        if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr)
            image->SetAlpha(k <= earned ? 1.0f : kMissingStarAlpha);
    }
}

void LSC::RevealCityLevels() { StartRoutine(StagedCityReveal()); }
void LSC::RevealChallengeLevels() { StartRoutine(StagedChallengeReveal()); }

engine::Routine LSC::StagedCityReveal() {
    const int count = std::min(unlockedCityLevels, static_cast<int>(cityLevel.size()));
    for (int i = 0; i < count; ++i) {
        // The wait comes before each lock, so the locks go one per frame: three open levels take
        // three frames.
        co_await engine::NextFrame();
        if (engine::GameObject* lock = ChildOf(cityLevel, i, "Lock")) lock->SetActive(false);
    }
}

// The burst over the newest open level only; it counts as played once it has run to its end.
engine::Routine LSC::StagedChallengeReveal() {
    const int newest = std::min(unlockedChallengeLevels, static_cast<int>(challengeLevel.size()));
    // With no open level or no buttons, the index newest - 1 below would be -1.
    if (newest < 1) co_return;
    engine::GameObject* marker = ChildOf(challengeLevel, newest - 1, "Unlock");
    if (!marker) co_return;
    marker->SetActive(true);
    if (auto* animator = marker->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    // Waits in real time, so the burst lasts equally long whatever the time scale.
    co_await engine::WaitForSecondsRealtime(kMarkerSeconds);
    marker->SetActive(false);
    // Not reached when the marker is missing, so that level's burst remains due on a later visit.
    engine::Prefs().SetInt(kBurstShownKey, newest);
}

// --- Choosing a level --------------------------------------------------------------------------

void LSC::SelectButtonClicked(int level) {
    const int mode = SavedProgress::Mode();
    if (mode != SavedProgress::kCityMode && mode != SavedProgress::kChallengeMode) return;
    if (level < 1 || level > SavedProgress::LevelCount(mode)) {
        engine::DebugLog::Error("LevelSelectionController: there is no level {} in mode {}", level, mode);
        return;
    }
    // Stored before the lock test because WatchVideo takes the level from here, and that level is
    // a locked one.
    currentLevelSelected = level;
    const bool city = mode == SavedProgress::kCityMode;
    // With 4 levels unlocked, level 4 passes and level 5 gets the video offer.
    if (level > (city ? unlockedCityLevels : unlockedChallengeLevels)) {
        OfferVideo(level);
        return;
    }
    // Choosing an open level withdraws an earlier offer, so WatchVideo does nothing until a locked
    // level is chosen again.
    lockedLevelChosen_ = false;
    if (videoOffer) videoOffer->SetActive(false);
    if (loading_ && !loading_->isDone) return;  // a second tap while the first level loads
    if (!MenuRefs::Check(*this, "SelectButtonClicked", {MENU_REF(loadingScreen), MENU_REF(buttonSound)})) return;
    buttonSound->Play();
    platform::AdsUtility::ShowAd(5);
    engine::DebugLog::Info(city ? "career mode" : "challenge mode");
    // The result can be ignored: StartLevel fails only without the loading screen, which was
    // checked above.
    StartLevel(mode, level);
    if (!city) return;  // the challenge mode leaves the banners as they are
    platform::AdsUtility::ShowBanner();
    platform::AdsUtility::HideBigBanner();
}

void LSC::OfferVideo(int level) {
    if (!MenuRefs::Check(*this, "offering a video", {MENU_REF(videoOffer), MENU_REF(videoOfferText)})) return;
    // This flag is what lets WatchVideo run.
    lockedLevelChosen_ = true;
    videoOfferText->SetText("Level " + std::to_string(level) + " is locked: watch a video to play it once");
    videoOffer->SetActive(true);
}

bool LSC::StartLevel(int mode, int level) {
    // On failure nothing has been stored and no load has begun.
    if (!MenuRefs::Check(*this, "starting a level", {MENU_REF(loadingScreen)})) return false;
    loadingScreen->SetActive(true);
    const bool city = mode == SavedProgress::kCityMode;
    // Each mode has its own key, so the other mode's current level is kept. It is written before
    // the load starts, so the value is in place for the new scene.
    engine::Prefs().SetInt(city ? SavedProgress::kCurrentLevel : SavedProgress::kCurrentLevelChallenge, level);
    const std::string_view scene = GameplaySceneOf(mode);
    engine::DebugLog::Info("LevelSelectionController: loading {} for level {}", scene, level);
    // Kept so that both ways of starting a level can tell whether a load is still running.
    loading_ = engine::Scenes().LoadSceneAsync(scene);
    // The bar is optional; without one the level loads all the same.
    if (auto* bar = loadingScreen->GetComponent<LoadingProgressBar>()) bar->Track(loading_);
    return true;
}

void LSC::BackButtonClicked() {
    if (!MenuRefs::Check(*this, "BackButtonClicked", {MENU_REF(buttonSound), MENU_REF(vehicleSelectionCanvas)})) return;
    buttonSound->Play();
    // Only shows the vehicle selection; this method does not hide the level screen itself.
    vehicleSelectionCanvas->SetActive(true);
}

// --- A locked level after a video --------------------------------------------------------------

// Only for a locked level chosen on this visit; the offer is hidden otherwise.
void LSC::WatchVideo() {
    if (!lockedLevelChosen_) return;
    engine::DebugLog::Info("watch video clicked");
    // Copied so that a later tap cannot change what the video is for: if level 7 was offered and
    // locked level 8 is tapped before the video completes, level 7 still starts.
    levelNumber = currentLevelSelected;
    engine::DebugLog::Info("LevelNo " + std::to_string(levelNumber));
    // Set before the video is requested, so a completion reported during that call is accepted as
    // well.
    videoOffered_ = true;
    platform::AdsUtility::ShowRewardedVideo();
}

// Only the video this screen asked for starts a level; the garage's coin videos do not.
void LSC::RewardedVideoComplete() {
    if (!videoOffered_) return;
    // Cleared before the level starts, so one request starts at most one level.
    videoOffered_ = false;
    PlayUnlockedByVideo();
}

// The level the video was for, once: it is stored as the mode's current level and its gameplay
// scene loads, but the unlock count stays as it was.
void LSC::PlayUnlockedByVideo() {
    // The mode is read now, not remembered from the offer. This operation is also bound by name
    // and can be called without a video, so it checks the mode and level itself.
    const int mode = SavedProgress::Mode();
    if (mode != SavedProgress::kCityMode && mode != SavedProgress::kChallengeMode) {
        engine::DebugLog::Error("LevelSelectionController: mode {} has no levels to play", mode);
        return;
    }
    if (levelNumber < 1 || levelNumber > SavedProgress::LevelCount(mode)) {
        engine::DebugLog::Error("LevelSelectionController: there is no level {} in mode {}", levelNumber, mode);
        return;
    }
    if (loading_ && !loading_->isDone) return;
    engine::DebugLog::Info("LevelSelectionController: level {} once, after a video", levelNumber);
    StartLevel(mode, levelNumber);
}

}  // namespace game
