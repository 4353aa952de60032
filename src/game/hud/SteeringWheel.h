#pragma once
#include "engine/input/TouchInput.h"
#include "engine/object/Component.h"
#include "engine/ui/UiRect.h"

namespace game {

// The HUD's steering wheel, for players who chose it in the settings: a finger that lands on it
// turns it with the finger's angle about its centre, up to maxAngle either way, and once let go it
// swings back to the middle. Its turn is the input axis "Wheel" (-1..1, right positive), which the
// driving input adds to the steering as it does the phone's tilt, under the player's sensitivity.
// Its Image is drawn turned with it.
class SteeringWheel final : public engine::Component {
    CC_COMPONENT(SteeringWheel)
public:
    static constexpr const char* kAxis = "Wheel";

    void Reflect(engine::FieldVisitor& v) override {
        v("maxAngle", maxAngle);
        v("returnSpeed", returnSpeed);
    }
    void Update() override;
    void OnDisable() override;

    // Degrees clockwise from the middle.
    float Angle() const { return angle_; }

    float maxAngle = 135;     // the turn that gives full lock
    float returnSpeed = 540;  // degrees a second back to the middle once let go

private:
    static constexpr long long kNoFinger = -1000;

    const engine::Touch* HeldFinger() const;
    const engine::Touch* GrabFinger(const engine::UiRect& area);
    void Follow(const engine::Touch& finger, const engine::Vec2& centre);
    void SwingBack(float seconds);
    void Publish();

    long long finger_ = kNoFinger;
    float fingerAngle_ = 0;  // degrees, counter-clockwise, of the finger about the centre last frame
    float angle_ = 0;
};

}  // namespace game
