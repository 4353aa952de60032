#include "game/GameComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterGameplayComponents();
}

}  // namespace game
