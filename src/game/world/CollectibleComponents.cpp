#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/world/CoinPickup.h"
#include "game/world/CheckpointGreeting.h"
#include "game/world/RingPickup.h"
#include "game/world/StuntFinishLine.h"
#include "game/world/CheckpointGate.h"

namespace game {

// Pickups, gates and the stunt finish only react to trigger entries: no operation to bind.
void RegisterCollectibleComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CoinPickup>();
    ComponentRegistry::Register<RingPickup>();
    ComponentRegistry::Register<CheckpointGate>();
    ComponentRegistry::Register<CheckpointGreeting>();
    // The default start order runs after the vehicle manager, whose start spawns the vehicle the
    // finish takes.
    ComponentRegistry::Register<StuntFinishLine>();
}

}  // namespace game
