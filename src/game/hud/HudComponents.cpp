#include "game/GameComponents.h"

namespace game {

void RegisterHudComponents() {}

}  // namespace game
