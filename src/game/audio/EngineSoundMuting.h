#pragma once
#include "engine/object/Component.h"

namespace platform {
class CarController;
}

namespace game {

// Silences a kit vehicle's engine while a dialog covers the game. Sits on the vehicle (or below
// it) and addresses its CarController's four engine sources; any of them may be absent. It
// subscribes every time it is enabled and never unsubscribes, so a vehicle enabled twice handles
// each raise twice, with the same result: only the mute flags change, no source is stopped or
// restarted.
class EngineSoundMuting : public engine::Component {
    CC_COMPONENT(EngineSoundMuting)
public:
    void OnEnable() override;

    // StopEngineSounds / StartEngineSounds.
    void TurnOffSounds();
    void TurnOnSounds();

private:
    void SetEngineMute(bool muted);
    platform::CarController* Vehicle() const;
};

}  // namespace game
