/*
 * Shows a bar and writes its numbers as they stand at the call; the two labels are looked up
 * separately, so a missing one leaves the other written.
 */
#include "game/hud/CollectedCounters.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void CollectedCounters::ShowBar(const engine::Ref<engine::GameObject>& bar, const char* field, int total, int count) {
    SetShown(bar, field, true);
    if (engine::Text* totalLabel = PartComponent<engine::Text>(bar, field, kTotalLabel))
        totalLabel->SetText("/" + std::to_string(total));
    if (engine::Text* countLabel = PartComponent<engine::Text>(bar, field, kCountLabel))
        countLabel->SetText(std::to_string(count));
}

}  // namespace game
