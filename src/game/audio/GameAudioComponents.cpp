#include "game/GameComponents.h"

namespace game {

void RegisterGameAudioComponents() {}

}  // namespace game
