/*
 * Keeps the remaining seconds and writes them on the panel. Show loads the time, Start sets it
 * running if there is some, and Tick takes time off until none is left. Tick does not look at the
 * running flag, so that check is up to its caller.
 */
#include "game/hud/Countdown.h"

#include "engine/log/DebugLog.h"
#include "engine/ui/Text.h"
#include "game/hud/CountdownFormat.h"

namespace game {

namespace {
constexpr const char* kLabel = "TimerText";
}

void Countdown::Show(float seconds) {
    // Must come before the new values are stored: with 40 of 120 s left, Show(0) keeps 40 and 120,
    // which TimeLeft then returns.
    if (running) replaced_ = TimeLeft();
    secondsLeft = seconds;
    fullSeconds = seconds;
    SetShown(timer, "timer", true);
}

bool Countdown::Start() {
    running = secondsLeft > 0;
    return running;
}

Countdown::Standing Countdown::TimeLeft() const {
    // Written as a negation so that NaN also falls back to the replaced standing.
    if (!(fullSeconds > 0)) return replaced_;
    return {secondsLeft > 0 ? secondsLeft : 0, fullSeconds};
}

void Countdown::Hide() { SetShown(timer, "timer", false); }

bool Countdown::Tick(float deltaSeconds) {
    secondsLeft -= deltaSeconds;
    const bool over = secondsLeft <= 0;
    if (over) running = false;
    WriteLabel(CountdownFormat::MinutesSeconds(over ? 0 : secondsLeft));
    return over;
}

void Countdown::WriteLabel(std::string_view text) {
    engine::GameObject* panel = timer.Get();
    engine::GameObject* holder = panel ? panel->Find(kLabel) : nullptr;
    if (engine::Text* label = holder ? holder->GetComponent<engine::Text>() : nullptr) {
        label->SetText(text);
        return;
    }
    // Called every frame: one line for the whole countdown, not one a frame.
    if (!labelReported_)
        engine::DebugLog::Error("HudController: no Text named {} in timer on {}; the countdown runs unseen", kLabel,
                                OwnerPath());
    labelReported_ = true;
}

}  // namespace game
