#include "game/GameComponents.h"

namespace game {

void RegisterWorldComponents() {}

}  // namespace game
