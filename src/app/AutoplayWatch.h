#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {
class AutoDriver;
class HudController;
}  // namespace game

namespace app {

// Watches a level the built-in driver plays, through the hubs' events and what the screen shows:
// how it ended (the complete or the fail dialog up), why a loss came (the time-up reason, the
// countdown running out, or the fall or water volume nearest the car), the countdown it started
// with and what was left of it. With `narrate` it prints the mission as it happens, one line
// each, game time first. Call Watch() as soon as the scene has started, before the first frame,
// so that its handlers hear each event before the game's own and tell things in their order.
class AutoplayWatch final : public engine::Component {
    CC_COMPONENT(AutoplayWatch)
public:
    enum class Outcome { Playing, Won, Lost };

    void Watch();
    void Update() override;
    // The driver's own news (its next goal) joins the narration.
    void Listen(game::AutoDriver& driver);

    Outcome Result() const { return outcome_; }
    const std::string& LostReason() const { return lostReason_; }
    // The countdown the level started with (the last one shown), when it has one.
    std::optional<float> Countdown() const { return countdown_; }
    float TimeLeft() const { return timeLeft_; }

    bool narrate = false;

private:
    void Say(std::string_view text) const;
    double Clock() const;
    float HudSecondsLeft();
    std::string FailureVolume() const;

    // Handlers.
    void Objective(std::string_view text);
    void CountdownShown(float seconds);
    void ReachedCustomer();
    void ReachedDestination();
    void TimeUp(std::string_view reason);
    void TimeOverScreen();
    void Hit();
    void Won();
    void CoinsPaid(int coins);
    void Failed();
    void NewGoal(std::string_view goal);

    Outcome outcome_ = Outcome::Playing;
    std::string lostReason_;
    std::string timeUpReason_;
    bool countdownRanOut_ = false;
    bool customerReached_ = false;
    bool coinsTold_ = false;
    std::optional<float> countdown_;
    std::optional<float> spareLeft_;  // of the countdown a no-time countdown replaced
    float timeLeft_ = 0;
    int hits_ = 0;
    double startedAt_ = 0;
    engine::Ref<game::HudController> hud_;
};

}  // namespace app
