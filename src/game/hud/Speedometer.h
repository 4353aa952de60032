#pragma once
#include "engine/object/Ref.h"
#include "game/hud/HudPart.h"
#include "platform/vehicle/Dashboard.h"

namespace game {

// The dashboard's speed on the HUD, in whole km/h; the label is written only when it changes.
class Speedometer : public HudPart {
public:
    static constexpr const char* kLabel = "SpeedText";

    using HudPart::HudPart;

    void Update();

    engine::Ref<engine::GameObject> speedometer;
    engine::Ref<platform::Dashboard> dashboard;

private:
    int shown_ = -1;
};

}  // namespace game
