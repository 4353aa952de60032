/*
 * Subscribes to the success dialog's event at start and switches the confetti on when it is
 * raised, unless the level is lost.
 */
#include "game/world/WinConfetti.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/GameDelegates.h"
#include "game/hud/HudController.h"

namespace game {

void WinConfetti::Start() {
    if (GameDelegates* game = GameDelegates::Instance())
        game->ShowLevelSuccessDialog.Subscribe<&WinConfetti::Celebrate>(this);
    else
        engine::DebugLog::Error("WinConfetti: no GameDelegates hub in the scene; a win shows no confetti");
}

void WinConfetti::Celebrate() {
    const HudController* hud = HudController::Of(GetScene());
    // Only a level that is over and not won blocks the confetti; with no HUD it still shows.
    if (hud && hud->LevelOver() && !hud->Won()) return;
    if (engine::GameObject* shower = confetti.Get()) shower->SetActive(true);
}

}  // namespace game
