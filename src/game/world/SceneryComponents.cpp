/*
 * Makes the traffic and scenery component types known to the engine's component registry in one
 * call.
 */
#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/world/CharacterManagerController.h"
#include "game/world/DestinationMarker.h"
#include "game/world/GuidanceArrow.h"
#include "game/world/RandomRingTone.h"
#include "game/world/IkTargets.h"
#include "game/world/TextureScroller.h"
#include "game/world/TrafficCarController.h"
#include "game/world/TrafficTrigger.h"

namespace game {

// Traffic cars and the small props that give the city life.
void RegisterSceneryComponents() {
    using engine::ComponentRegistry;
    // Register takes the type as a template argument, so a new scenery component needs its header
    // included above as well as its own line here. RandomRingTone is registered here, but the
    // other components defined in the neighbouring world sources are not.
    ComponentRegistry::Register<TrafficCarController>();
    ComponentRegistry::Register<TrafficTrigger>();
    ComponentRegistry::Register<CharacterManagerController>();
    ComponentRegistry::Register<IkTargets>();
    ComponentRegistry::Register<DestinationMarker>();
    ComponentRegistry::Register<GuidanceArrow>();
    ComponentRegistry::Register<TextureScroller>();
    ComponentRegistry::Register<RandomRingTone>();
}

}  // namespace game
