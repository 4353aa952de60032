#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The "collected" bars of coins, rings, stunts and tasks. The totals are scene data; the
// pickups count the collected ones here as they are taken.
class CollectedCounters : public HudPart {
public:
    // A bar's parts: "/" and the total, and the count.
    static constexpr const char* kTotalLabel = "Total";
    static constexpr const char* kCountLabel = "Count";

    using HudPart::HudPart;

    void ShowCoins() { ShowBar(coinsCollectedBar, "coinsCollectedBar", totalCoins, coinsCollected); }
    void ShowRings() { ShowBar(ringsCollectedBar, "ringsCollectedBar", totalRings, ringsCollected); }
    void ShowStunts() { ShowBar(stuntsCollectedBar, "stuntsCollectedBar", totalStunts, stuntsCollected); }
    void ShowTasks() { SetShown(tasksCollectedBar, "tasksCollectedBar", true); }

    engine::Ref<engine::GameObject> coinsCollectedBar;
    engine::Ref<engine::GameObject> ringsCollectedBar;
    engine::Ref<engine::GameObject> stuntsCollectedBar;
    engine::Ref<engine::GameObject> tasksCollectedBar;
    int totalCoins = 0;
    int coinsCollected = 0;
    int totalRings = 0;
    int ringsCollected = 0;
    int totalStunts = 0;
    int stuntsCollected = 0;

private:
    void ShowBar(const engine::Ref<engine::GameObject>& bar, const char* field, int total, int count);
};

}  // namespace game
