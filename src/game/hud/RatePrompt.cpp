/*
 * Decides from stored values whether a gameplay start asks for a rating, and carries out the
 * player's answer.
 */
#include "game/hud/RatePrompt.h"

#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "platform/native/ExternalLinks.h"

namespace game {

bool RatePrompt::CountStart() {
    engine::PrefsStore& prefs = engine::Prefs();
    // Returns before the counter is touched, so starts after a "never" are not counted.
    if (prefs.GetInt(SavedProgress::kRateNever, 0) != 0) return false;
    return SavedProgress::AddToCounter(SavedProgress::kRateCount, 1) % kRatePromptEvery == 0;
}

void RatePrompt::Never() {
    engine::Prefs().SetInt(SavedProgress::kRateNever, 1);
    Hide();
}

void RatePrompt::Rate() {
    Hide();
    platform::ExternalLinks::Open(platform::ExternalLinks::Link::RateUs);
}

}  // namespace game
