#include "game/audio/HornButton.h"

#include "game/audio/VehicleHorn.h"

namespace game {

void HornButton::Press() {
    VehicleHorn* horn = VehicleHorn::current.Get();
    if (!horn || horn->GetScene() != GetScene()) return;  // no vehicle in play: nothing to sound
    horn->Sound();
}

}  // namespace game
