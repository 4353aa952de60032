#include "game/hud/CoinBar.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/SavedProgress.h"

namespace game {

void CoinBar::Show() {
    SetShown(coinBar, "coinBar", true);
    WriteLabel(engine::Prefs().GetInt(SavedProgress::kMyCoins, kDefaultCoins));
}

void CoinBar::Add(int coins) {
    WriteLabel(SavedProgress::AddCoins(coins, kDefaultCoins));
}

void CoinBar::WriteLabel(int coins) {
    if (engine::Text* label = PartComponent<engine::Text>(coinBar, "coinBar", "CoinBarText"))
        label->SetText(std::to_string(coins));
}

}  // namespace game
