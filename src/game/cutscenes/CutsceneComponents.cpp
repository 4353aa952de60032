#include "game/GameComponents.h"

namespace game {

void RegisterCutsceneComponents() {}

}  // namespace game
