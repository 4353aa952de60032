#pragma once
#include "engine/object/Component.h"

namespace platform {

// The player's hands on the wheel from the keyboard or a game controller: arrows or WASD steer
// and drive, Space brakes, C steps the follow camera; a game controller's "Horizontal" stick
// steers and its "Vertical" axis is the pedal (-1..1). It only writes the car's input while a key
// is held (and once more when the last one is let go), so the HUD's touch pedals keep working.
// With tilt steering, the phone's tilt (the "Tilt" axis from the accelerometer) steers too; with
// the wheel, the HUD's on-screen wheel (the "Wheel" axis) does.
class KeyboardDriving final : public engine::Component {
    CC_COMPONENT(KeyboardDriving)
public:
    enum class Steering : int { Buttons = 0, Tilt = 1, Wheel = 2 };

    void Update() override;

    // The player's steering setting, for every taxi from now on.
    static void SetSteering(Steering steering) { steering_ = steering; }
    static Steering CurrentSteering() { return steering_; }

private:
    static float HandsFreeSteer();

    static inline Steering steering_ = Steering::Buttons;
    bool driving_ = false;
};

}  // namespace platform
