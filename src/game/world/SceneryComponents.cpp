#include "engine/object/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/world/CharacterManagerController.h"
#include "game/world/DotManager.h"
#include "game/world/GuidanceArrow.h"
#include "game/world/RandomRingTone.h"
#include "game/world/SetIk.h"
#include "game/world/TextureOffSet.h"
#include "game/world/TrafficCarController.h"
#include "game/world/TraficTrigger.h"

namespace game {

// Traffic cars and the small props that give the city life.
void RegisterSceneryComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TrafficCarController>();
    ComponentRegistry::Register<TraficTrigger>();
    ComponentRegistry::Register<CharacterManagerController>();
    ComponentRegistry::Register<SetIk>();
    ComponentRegistry::Register<DotManager>();
    ComponentRegistry::Register<GuidanceArrow>();
    ComponentRegistry::Register<TextureOffSet>();
    ComponentRegistry::Register<RandomRingTone>();
}

}  // namespace game
