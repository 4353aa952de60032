#pragma once
#include "engine/object/Ref.h"
#include "game/hud/HudPart.h"
#include "platform/vehicle/CarController.h"

namespace engine {
class Scene;
}

namespace game {

// The on-screen driving controls: the pedals, and the steering buttons or the wheel (SteeringWheel)
// as the player chose. Each tap on a pedal holds its input on the player's vehicle for
// kPedalPulseSeconds of real time, so taps repeated while a finger stays down drive on.
// The brake pedal brakes while the car rolls forward and reverses it once it is slower than
// kReverseBelowKmh.
class DrivingControls : public HudPart {
public:
    enum Pedal { kSteerLeft, kSteerRight, kGas, kBrake, kPedalCount };
    static constexpr double kPedalPulseSeconds = 0.3;
    static constexpr float kReverseBelowKmh = 1.0f;

    using HudPart::HudPart;

    // Hidden controls close the input gate too: no key or pad drives while they are away.
    void Show(bool shown);
    bool IsShown() const { return HudPart::IsShown(gameControls); }
    void Press(Pedal pedal, engine::Scene& scene);
    // Let go of every pedal (the gate closed).
    void Release(engine::Scene& scene);
    // Once a frame: a finger resting on a pedal keeps it down, as a tap does for a moment.
    void Update(engine::Scene& scene);

    engine::Ref<engine::GameObject> gameControls;

private:
    void FollowVisibility();
    void ShowChosenSteering();
    void HoldTouchedPedals();
    void Drive(engine::Scene& scene);

    double pedalUntil_[kPedalCount] = {};
    bool pedalsLive_ = false;
    engine::Ref<platform::CarController> vehicle_;
};

}  // namespace game
