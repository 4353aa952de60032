#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/world/CoinCollected.h"
#include "game/world/GetCheckPoint.h"
#include "game/world/RingsCollected.h"
#include "game/world/Stunt_LevelComplete.h"
#include "game/world/checkPointCollision.h"

namespace game {

// Pickups, gates and the stunt finish only react to trigger entries: no operation to bind.
void RegisterCollectibleComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CoinCollected>();
    ComponentRegistry::Register<RingsCollected>();
    ComponentRegistry::Register<checkPointCollision>();
    ComponentRegistry::Register<GetCheckPoint>();
    // The default start order runs after the vehicle manager, whose start spawns the vehicle the
    // finish takes.
    ComponentRegistry::Register<Stunt_LevelComplete>();
}

}  // namespace game
