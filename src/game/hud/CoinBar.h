#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The player's saved coins, shown on the coin bar's label.
class CoinBar : public HudPart {
public:
    static constexpr int kDefaultCoins = 1;  // what the HUD counts when "MyCoins" is absent

    using HudPart::HudPart;

    void Show();
    // The coins are saved even when the label is missing: they are the player's.
    void Add(int coins);

    engine::Ref<engine::GameObject> coinBar;

private:
    void WriteLabel(int coins);
};

}  // namespace game
