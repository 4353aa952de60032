#pragma once
#include "game/hud/HudPart.h"

namespace game {

// The pause dialog and the ads that come with it.
class PauseMenu : public HudPart {
public:
    using HudPart::HudPart;

    void Open();
    void Close();
    bool IsOpen() const { return IsShown(pauseDialog); }

    engine::Ref<engine::GameObject> pauseDialog;
};

}  // namespace game
