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
    // What the stars of a win are counted from: the countdown shown, or the one a countdown
    // with no time replaced (a spy's handover starts one of 0 s the moment the agent is dropped).
    struct Standing {
        float secondsLeft = 0;
        float seconds = 0;  // its full length; 0 when the level had none
    };
    Standing TimeLeft() const;

    bool running = false;
    float secondsLeft = 200;
    float fullSeconds = 0;

private:
    Standing replaced_;
    bool labelReported_ = false;
};

}  // namespace game
