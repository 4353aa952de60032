/*
 * Fills in the objective text before activating the dialog; a missing label is logged but the
 * dialog still opens, and false means the dialog itself is missing.
 */
#include "game/hud/ObjectiveDialog.h"

#include "engine/ui/Text.h"

namespace game {

bool ObjectiveDialog::Show(std::string_view levelText) {
    engine::GameObject* dialog = Need(objectiveDialog, "objectiveDialog");
    if (!dialog) return false;
    if (engine::Text* text = PartComponent<engine::Text>(objectiveDialog, "objectiveDialog", "Body/LevelText"))
        text->SetText(levelText);
    dialog->SetActive(true);
    return true;
}

}  // namespace game
