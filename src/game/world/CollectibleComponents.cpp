#include "game/GameComponents.h"

namespace game {

void RegisterCollectibleComponents() {}

}  // namespace game
