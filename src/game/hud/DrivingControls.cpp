#include "game/hud/DrivingControls.h"

#include "engine/input/InputGate.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

void DrivingControls::Show(bool shown) {
    SetShown(gameControls, "gameControls", shown);
    FollowVisibility();
}

// Others show the controls too (the phone call's end does): the gate follows what is on screen.
void DrivingControls::FollowVisibility() {
    const engine::GameObject* controls = gameControls.Get();
    if (controls && controls->ActiveInHierarchy())
        engine::InputGate::Open(this);
    else
        engine::InputGate::Close(this);
}

void DrivingControls::Release(engine::Scene& scene) {
    for (double& until : pedalUntil_) until = 0;
    if (pedalsLive_) Drive(scene);
}

void DrivingControls::Press(Pedal pedal, engine::Scene& scene) {
    if (!engine::InputGate::IsOpen()) return;
    pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
    pedalsLive_ = true;
    Drive(scene);  // a tap acts on this frame already
}

void DrivingControls::Update(engine::Scene& scene) {
    FollowVisibility();
    ShowChosenSteering();
    if (!engine::InputGate::IsOpen()) return Release(scene);
    HoldTouchedPedals();
    if (pedalsLive_) Drive(scene);
}

// The steering buttons or the wheel in their place, as the settings say; a change applies at once.
void DrivingControls::ShowChosenSteering() {
    engine::GameObject* controls = gameControls.Get();
    if (!controls) return;
    const bool wheel = platform::KeyboardDriving::CurrentSteering() == platform::KeyboardDriving::Steering::Wheel;
    for (const char* name : {"SteerLeft", "SteerRight"})
        if (engine::GameObject* button = controls->FindChild(name); button && button->ActiveSelf() == wheel) button->SetActive(!wheel);
    if (engine::GameObject* shown = controls->FindChild("Wheel"); shown && shown->ActiveSelf() != wheel) shown->SetActive(wheel);
}

void DrivingControls::HoldTouchedPedals() {
    static constexpr const char* kPedalButtons[kPedalCount] = {"SteerLeft", "SteerRight", "Gas", "Brake"};
    engine::GameObject* controls = gameControls.Get();
    if (!controls || !controls->ActiveInHierarchy()) return;
    for (int pedal = 0; pedal < kPedalCount; ++pedal) {
        engine::GameObject* object = controls->FindChild(kPedalButtons[pedal]);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsHeld()) {
            pedalUntil_[pedal] = engine::Time::RealNow() + kPedalPulseSeconds;
            pedalsLive_ = true;
        }
    }
}

// Runs while a pedal is held; the last run, with every pedal released, leaves the inputs at zero.
void DrivingControls::Drive(engine::Scene& scene) {
    platform::CarController* vehicle = vehicle_.Get();
    if (!vehicle) {
        vehicle = platform::VehicleKit::FindPlayerVehicle(&scene);
        vehicle_.Reset(vehicle);
    }
    if (!vehicle) {
        engine::DebugLog::Error("HudController: no player vehicle in the scene; the pedals drive nothing");
        pedalsLive_ = false;
        return;
    }
    const double now = engine::Time::RealNow();
    auto held = [&](Pedal pedal) { return pedalUntil_[pedal] > now; };
    const float steer = (held(kSteerRight) ? 1.0f : 0.0f) - (held(kSteerLeft) ? 1.0f : 0.0f);
    // The brake pedal brakes while the car rolls forward and reverses once it has stopped, as
    // the keyboard's Down does: a finger alone can always back the car away from a wall.
    const bool reverse = held(kBrake) && !held(kGas) && vehicle->SpeedKmh() < kReverseBelowKmh;
    const float throttle = reverse ? -1.0f : held(kGas) ? 1.0f : 0.0f;
    vehicle->SetInput(steer, throttle, held(kBrake) && !reverse ? 1.0f : 0.0f);
    pedalsLive_ = held(kSteerLeft) || held(kSteerRight) || held(kGas) || held(kBrake);
}

}  // namespace game
