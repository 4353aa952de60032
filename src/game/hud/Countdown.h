#pragma once
#include <string_view>

#include "game/hud/HudPart.h"

namespace game {

// The level's countdown: its panel, its label and its own seconds. It runs on scaled time, so
// whatever slows the world slows it too.
class Countdown : public HudPart {
public:
    using HudPart::HudPart;

    void Show(float seconds);
    // Starts a countdown with time left; false when there is none.
    bool Start();
    void Stop() { running = false; }
    void Hide();
    // Counts `deltaSeconds` down; true on the step that reaches zero, which stops it.
    bool Tick(float deltaSeconds);
    void WriteLabel(std::string_view text);

    engine::Ref<engine::GameObject> timer;
    bool running = false;
    float secondsLeft = 200;

private:
    bool labelReported_ = false;
};

}  // namespace game
