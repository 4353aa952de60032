#pragma once
#include <string_view>

#include "game/hud/HudPart.h"

namespace game {

// The dialog that tells the level's objective before it starts.
class ObjectiveDialog : public HudPart {
public:
    using HudPart::HudPart;

    // False when the dialog is missing.
    bool Show(std::string_view levelText);
    void Hide() { SetShown(objectiveDialog, "objectiveDialog", false); }
    bool IsOpen() const { return IsShown(objectiveDialog); }

    engine::Ref<engine::GameObject> objectiveDialog;
};

}  // namespace game
