/*
 * Runs the three layers' registration functions in one call, from the engine up to the game.
 */
#include "app/AllComponents.h"

#include "engine/app/EngineComponents.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    platform::RegisterPlatformComponents();
    game::RegisterGameComponents();
}

}  // namespace app
