#include "platform/vehicle/KeyboardDriving.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/object/GameObject.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleKit.h"

namespace platform {

namespace {
using engine::Input;

bool Held(const char* a, const char* b) { return Input::GetKey(a) || Input::GetKey(b); }
}  // namespace

// The phone's tilt or the HUD's wheel, whichever the player chose; the buttons add nothing here.
float KeyboardDriving::HandsFreeSteer() {
    switch (steering_) {
        case Steering::Tilt: return Input::GetAxis("Tilt");
        case Steering::Wheel: return Input::GetAxis("Wheel");
        case Steering::Buttons: break;
    }
    return 0;
}

void KeyboardDriving::Update() {
    auto* car = GetComponent<CarController>();
    if (!engine::InputGate::IsOpen()) {
        // Let go of what the keys held, once, so the car does not drive on behind a dialog.
        if (driving_ && car) car->SetInput(0, 0, 0);
        driving_ = false;
        return;
    }
    if (Input::GetKeyDown("C"))
        if (FollowCamera* camera = VehicleKit::FollowCameraOf(GetScene())) camera->NextMode();

    if (!car) return;
    car->SetTiltSteer(HandsFreeSteer());
    const bool left = Held("Left", "A"), right = Held("Right", "D");
    const bool gas = Held("Up", "W"), reverse = Held("Down", "S"), handBrake = Input::GetKey("Space");
    const float stick = Input::GetAxis("Horizontal"), pedal = Input::GetAxis("Vertical");
    const bool any = left || right || gas || reverse || handBrake || stick != 0 || pedal != 0;
    if (!any && !driving_) return;  // the touch pedals or a script drive the car
    driving_ = any;
    float steer = std::clamp(stick + (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), -1.0f, 1.0f);
    // Down, like the pedal axis below zero, brakes while rolling forward and reverses once
    // stopped, as the car's throttle does.
    float throttle = std::clamp(pedal + (gas ? 1.0f : 0.0f) - (reverse ? 1.0f : 0.0f), -1.0f, 1.0f);
    car->SetInput(steer, throttle, handBrake ? 1.0f : 0.0f);
}

}  // namespace platform
