#include "game/GameComponents.h"

namespace game {

void RegisterSceneryComponents() {}

}  // namespace game
