/*
 * Finds the count label under a HUD bar and writes the number, or logs why it could not.
 */
#include "game/world/HudCounterLabel.h"

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void HudCounterLabel::Write(engine::GameObject* bar, std::string_view barField, int count, std::string_view writer) {
    engine::GameObject* label = bar ? bar->FindChild(kCountLabel) : nullptr;
    engine::Text* text = label ? label->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!text) {
        // Tells the two failures apart: a null bar with barField "coinsCollectedBar" gives "no
        // coinsCollectedBar set on the HUD", a bar without the label names the missing Text.
        engine::DebugLog::Error("{}: {}; the count {} is not shown", writer,
                                bar ? "the HUD's " + std::string(barField) + " has no Text named " + kCountLabel
                                    : "no " + std::string(barField) + " set on the HUD",
                                count);
        return;
    }
    text->SetText(std::to_string(count));
}

}  // namespace game
