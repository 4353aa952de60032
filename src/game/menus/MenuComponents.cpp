#include "game/GameComponents.h"

namespace game {

void RegisterMenuComponents() {}

}  // namespace game
