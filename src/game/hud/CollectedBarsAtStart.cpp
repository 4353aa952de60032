/*
 * At level start, asks the scene's hub to show the counters its two flags select; without a hub it
 * logs an error and raises nothing.
 */
#include "game/hud/CollectedBarsAtStart.h"

#include "engine/log/DebugLog.h"
#include "game/core/GameDelegates.h"

namespace game {

void CollectedBarsAtStart::Start() {
    GameDelegates* hub = GameDelegates::Instance();
    if (!hub) {
        engine::DebugLog::Error("CollectedBarsAtStart: no GameDelegates in the scene; the counters stay hidden");
        return;
    }
    if (coins) hub->ShowCoinsCollectedBar.Raise();
    if (rings) hub->ShowRingsCollectedBar.Raise();
}

}  // namespace game
