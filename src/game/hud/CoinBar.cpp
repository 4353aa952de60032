/*
 * Show puts the saved total on the label at once. Add saves the new total first and then sets up a
 * count from the shown value, which Update advances until the label reaches the target.
 */
#include "game/hud/CoinBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/SavedProgress.h"

namespace game {

void CoinBar::Show() {
    SetShown(coinBar, "coinBar", true);
    target_ = countFrom_ = engine::Prefs().GetInt(SavedProgress::kMyCoins, kDefaultCoins);
    WriteLabel(target_);
}

void CoinBar::Add(int coins) {
    countFrom_ = shown_;  // a second arrival mid-count carries on from what the label shows
    target_ = SavedProgress::AddCoins(coins, kDefaultCoins);
    counted_ = 0;
}

void CoinBar::Update(float realSeconds) {
    if (shown_ == target_) return;
    counted_ += realSeconds;
    const float progress = std::min(1.0f, counted_ / kCountSeconds);
    // Rounded to whole coins: from 10 to 15 at half time, 2.5 rounds to 3 and the label shows 13.
    const int value = countFrom_ + static_cast<int>(std::lround(static_cast<float>(target_ - countFrom_) * progress));
    if (value != shown_) WriteLabel(value);
}

void CoinBar::WriteLabel(int coins) {
    // Set even without a label, so Update still reaches its target and stops.
    shown_ = coins;
    if (engine::Text* label = PartComponent<engine::Text>(coinBar, "coinBar", "CoinBarText"))
        label->SetText(std::to_string(coins));
}

}  // namespace game
