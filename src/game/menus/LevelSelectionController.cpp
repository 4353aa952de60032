#include "game/menus/LevelSelectionController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "game/core/SavedProgress.h"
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
    MethodRegistry::Bind<&LSC::PlayWatchVedioLevel>(kTypeName, "PlayWatchVedioLevel");
    MethodRegistry::Bind<&LSC::level_selection_initaliztion>(kTypeName, "level_selection_initaliztion");
    MethodRegistry::Bind<&LSC::level_selection_initaliztion_chellenge>(kTypeName,
                                                                        "level_selection_initaliztion_chellenge");
    MethodRegistry::Bind<&LSC::Delay_levelCheck>(kTypeName, "Delay_levelCheck");
    MethodRegistry::Bind<&LSC::Delay_levelCheck_challenge>(kTypeName, "Delay_levelCheck_challenge");
}

std::string_view LSC::GameplaySceneOf(int mode) {
    return mode == SavedProgress::kChallengeMode ? kChallengeScene : kCityScene;
}

void LSC::Reflect(engine::FieldVisitor& v) {
    v("cityLevel", cityLevel);
    v("challenge_Level", challenge_Level);
    v("currentLevelSelected", currentLevelSelected);
    v("loadingScreen", loadingScreen);
    v("vehicleSelectionCanvas", vehicleSelectionCanvas);
    v("buttonSound", buttonSound);
}

// --- Showing the screen ------------------------------------------------------------------------

void LSC::OnEnable() {
    unlocked_city_levels = SavedProgress::LevelUnlocked(SavedProgress::kCityMode);
    unlocked_stunts_levels = SavedProgress::LevelUnlocked(SavedProgress::kChallengeMode);
    const int mode = SavedProgress::Mode();
    if (mode == SavedProgress::kCityMode) level_selection_initaliztion();
    if (mode == SavedProgress::kChallengeMode) level_selection_initaliztion_chellenge();
    platform::LocalAdService::Instance().RewardedVideoCompleted.Subscribe<&LSC::RewardedVideoComplete>(this);
}

void LSC::OnDisable() {
    platform::LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this);
    videoOffered_ = false;  // a video that ends after the player left starts nothing
}

// A failed level may have left the world in slow motion; the menu runs at normal speed, physics
// step included, so the level about to load starts at normal speed too.
void LSC::ResetTimeScale() {
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
}

void LSC::level_selection_initaliztion() {
    ResetTimeScale();
    Reveal(cityLevel, unlocked_city_levels);
}

void LSC::level_selection_initaliztion_chellenge() {
    ResetTimeScale();
    Reveal(challenge_Level, unlocked_stunts_levels);
}

engine::GameObject* LSC::ChildOf(std::vector<engine::Ref<engine::GameObject>>& buttons, int index, size_t child) {
    engine::GameObject* button = buttons[static_cast<size_t>(index)].Get();
    engine::GameObject* found = button ? button->GetChild(child) : nullptr;
    if (!found)
        engine::DebugLog::Error("LevelSelectionController {}: level button {} {}", GetGameObject()->Path(), index + 1,
                                button ? "lacks its child " + std::to_string(child) : std::string("is not set"));
    return found;
}

// Levels 1 to `open`, as far as there are buttons.
void LSC::Reveal(std::vector<engine::Ref<engine::GameObject>>& buttons, int open) {
    const int count = std::min(open, static_cast<int>(buttons.size()));
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* lock = ChildOf(buttons, i, 0)) lock->SetActive(false);
}

void LSC::Delay_levelCheck() { StartRoutine(StagedCityReveal()); }
void LSC::Delay_levelCheck_challenge() { StartRoutine(StagedChallengeReveal()); }

engine::Routine LSC::StagedCityReveal() {
    const int count = std::min(unlocked_city_levels, static_cast<int>(cityLevel.size()));
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame();
        if (engine::GameObject* lock = ChildOf(cityLevel, i, 0)) lock->SetActive(false);
    }
}

engine::Routine LSC::StagedChallengeReveal() {
    const int count = std::min(unlocked_stunts_levels, static_cast<int>(challenge_Level.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* marker = ChildOf(challenge_Level, i, 1);
        if (!marker) continue;
        if (auto* animator = marker->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        co_await engine::WaitForSecondsRealtime(kMarkerSeconds);
        marker->SetActive(false);
    }
}

// --- Choosing a level --------------------------------------------------------------------------

void LSC::SelectButtonClicked(int level) {
    const int mode = SavedProgress::Mode();
    if (mode != SavedProgress::kCityMode && mode != SavedProgress::kChallengeMode) return;
    if (level < 1 || level > SavedProgress::LevelCount(mode)) {
        engine::DebugLog::Error("LevelSelectionController: there is no level {} in mode {}", level, mode);
        return;
    }
    currentLevelSelected = level;
    const bool city = mode == SavedProgress::kCityMode;
    if (level > (city ? unlocked_city_levels : unlocked_stunts_levels)) return;  // locked: nothing to see
    if (loading_ && !loading_->isDone) return;  // a second tap while the first level loads
    if (!MenuRefs::Check(*this, "SelectButtonClicked", {MENU_REF(loadingScreen), MENU_REF(buttonSound)})) return;
    buttonSound->Play();
    platform::AdsUtility::showAd(5);
    engine::DebugLog::Info(city ? "career mode" : "challenge mode");
    StartLevel(mode, level);
    if (!city) return;  // the challenge mode leaves the banners as they are
    platform::AdsUtility::showBanner();
    platform::AdsUtility::hideBigBanner();
}

bool LSC::StartLevel(int mode, int level) {
    if (!MenuRefs::Check(*this, "starting a level", {MENU_REF(loadingScreen)})) return false;
    loadingScreen->SetActive(true);
    const bool city = mode == SavedProgress::kCityMode;
    engine::Prefs().SetInt(city ? SavedProgress::kCurrentLevel : SavedProgress::kCurrentLevelChallenge, level);
    const std::string_view scene = GameplaySceneOf(mode);
    engine::DebugLog::Info("LevelSelectionController: loading {} for level {}", scene, level);
    loading_ = engine::Scenes().LoadSceneAsync(scene);
    if (auto* bar = loadingScreen->GetComponent<LoadingProgressBar>()) bar->Track(loading_);
    return true;
}

void LSC::BackButtonClicked() {
    if (!MenuRefs::Check(*this, "BackButtonClicked", {MENU_REF(buttonSound), MENU_REF(vehicleSelectionCanvas)})) return;
    buttonSound->Play();
    vehicleSelectionCanvas->SetActive(true);
}

// --- A locked level after a video --------------------------------------------------------------

void LSC::WatchVideo() {
    engine::DebugLog::Info("watch video clicked");
    LevelNo = currentLevelSelected;
    engine::DebugLog::Info("LevelNo " + std::to_string(LevelNo));
    videoOffered_ = true;
    platform::AdsUtility::showRewardedVideo();
}

// Only the video this screen asked for starts a level; the garage's coin videos do not.
void LSC::RewardedVideoComplete() {
    if (!videoOffered_) return;
    videoOffered_ = false;
    PlayWatchVedioLevel();
}

// The level the video was for, once: it is stored as the mode's current level and its gameplay
// scene loads, but the unlock count stays as it was.
void LSC::PlayWatchVedioLevel() {
    const int mode = SavedProgress::Mode();
    if (mode != SavedProgress::kCityMode && mode != SavedProgress::kChallengeMode) {
        engine::DebugLog::Error("LevelSelectionController: mode {} has no levels to play", mode);
        return;
    }
    if (LevelNo < 1 || LevelNo > SavedProgress::LevelCount(mode)) {
        engine::DebugLog::Error("LevelSelectionController: there is no level {} in mode {}", LevelNo, mode);
        return;
    }
    if (loading_ && !loading_->isDone) return;
    engine::DebugLog::Info("LevelSelectionController: level {} once, after a video", LevelNo);
    StartLevel(mode, LevelNo);
}

}  // namespace game
