/*
 * Copies the dashboard's speed to the HUD label while the panel is visible, rounded to the nearest
 * whole number: 49.6 reads 50.
 */
#include "game/hud/Speedometer.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"

namespace game {

void Speedometer::Update() {
    const platform::Dashboard* gauges = dashboard.Get();
    engine::GameObject* panel = speedometer.Get();
    if (!gauges || !panel || !panel->ActiveInHierarchy()) return;
    const int kmh = static_cast<int>(std::lround(gauges->Speed()));
    if (kmh == shown_) return;
    engine::GameObject* holder = panel->Find(kLabel);
    engine::Text* label = holder ? holder->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    // Stored only once a label is found, so a missing one is looked for again next frame.
    shown_ = kmh;
    label->SetText(std::to_string(kmh));  // a few digits: no allocation
}

}  // namespace game
