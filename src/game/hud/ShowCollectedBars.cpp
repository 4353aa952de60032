/*
 * At start, raises the hub's events that show the coin and ring counters, each only when its own
 * flag is set here.
 */
#include "game/hud/ShowCollectedBars.h"

#include "engine/log/DebugLog.h"
#include "game/core/GameDelegates.h"

namespace game {

void ShowCollectedBars::Start() {
    GameDelegates* hub = GameDelegates::Instance();
    if (!hub) {
        engine::DebugLog::Error("ShowCollectedBars: no GameDelegates in the scene; the counters stay hidden");
        return;
    }
    if (coins) hub->ShowCoinCollectedBar.Raise();
    if (rings) hub->ShowRingsCollectedBar.Raise();
}

}  // namespace game
