#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The player's saved coins, shown on the coin bar's label. Coins that arrive are counted up on
// the label over kCountSeconds of real time, so the count runs on a paused success screen too.
class CoinBar : public HudPart {
public:
    static constexpr int kDefaultCoins = 1;  // what the HUD counts when "MyCoins" is absent
    static constexpr float kCountSeconds = 0.4f;

    using HudPart::HudPart;

    void Show();
    // The coins are saved even when the label is missing: they are the player's.
    void Add(int coins);
    // Moves the count-up on by one frame.
    void Update(float realSeconds);

    engine::Ref<engine::GameObject> coinBar;

private:
    void WriteLabel(int coins);

    int shown_ = 0;
    int countFrom_ = 0;
    int target_ = 0;
    float counted_ = 0;  // seconds into the count-up
};

}  // namespace game
