#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/RacingLine.h"
#include "game/autoplay/RoadGraph.h"

namespace game {

// The scene data the built-in driver plans its way with, and the driver itself.
void RegisterAutoplayComponents() {
    engine::ComponentRegistry::Register<RoadGraph>();
    engine::ComponentRegistry::Register<RacingLine>();
    engine::ComponentRegistry::Register<AutoDriver>();
}

}  // namespace game
