#include "game/hud/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalDialog.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

float DegreesAbout(const engine::Vec2& centre, const engine::Vec2& point) {
    return std::atan2(point.y - centre.y, point.x - centre.x) * 180.0f / std::numbers::pi_v<float>;
}

// The shortest way from one angle to another, in -180..180.
float Turn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void SteeringWheel::Update() {
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A dialog over the level, or a lock while a customer boards, lets go of the wheel.
    const bool free = engine::InputGate::IsOpen() && !engine::ModalDialog::Blocks(*GetGameObject());
    const engine::UiRect area = rect->ScreenRect();
    const engine::Touch* finger = free ? HeldFinger() : nullptr;
    if (free && !finger) finger = GrabFinger(area);
    if (finger) {
        Follow(*finger, area.Center());
        if (finger->phase == engine::TouchPhase::Ended) finger_ = kNoFinger;
    } else {
        finger_ = kNoFinger;
        SwingBack(engine::Time::UnscaledDeltaTime());
    }
    Publish();
}

void SteeringWheel::OnDisable() {
    finger_ = kNoFinger;
    angle_ = 0;
    Publish();
}

const engine::Touch* SteeringWheel::HeldFinger() const {
    if (finger_ == kNoFinger) return nullptr;
    for (const engine::Touch& touch : engine::TouchInput::All())
        if (touch.id == finger_) return &touch;
    return nullptr;
}

// A finger that comes down on the wheel's rim or spokes; the very middle gives no angle to follow.
const engine::Touch* SteeringWheel::GrabFinger(const engine::UiRect& area) {
    const engine::Vec2 centre = area.Center();
    const float radius = std::min(area.width, area.height) * 0.5f;
    for (const engine::Touch& touch : engine::TouchInput::All()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        const float distance = std::hypot(touch.position.x - centre.x, touch.position.y - centre.y);
        if (distance > radius || distance < radius * 0.1f) continue;
        finger_ = touch.id;
        fingerAngle_ = DegreesAbout(centre, touch.position);
        return &touch;
    }
    return nullptr;
}

// A finger going round clockwise turns the wheel to the right.
void SteeringWheel::Follow(const engine::Touch& finger, const engine::Vec2& centre) {
    const float now = DegreesAbout(centre, finger.position);
    angle_ = std::clamp(angle_ - Turn(fingerAngle_, now), -maxAngle, maxAngle);
    fingerAngle_ = now;
}

void SteeringWheel::SwingBack(float seconds) {
    const float step = returnSpeed * seconds;
    angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
}

void SteeringWheel::Publish() {
    engine::Input::SetAxis(kAxis, maxAngle > 0 ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f);
    if (auto* image = GetComponent<engine::Image>()) image->rotation = angle_;
}

}  // namespace game
