/*
 * Derives a smoothed speed from the object's change of position per frame and maps it to the
 * source's pitch.
 */
#include "platform/vehicle/EngineHum.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace platform {

namespace {
constexpr float kEase = 4.0f;  // 1/s: frame-to-frame jitter in the seen speed is not heard
}

void EngineHum::OnEnable() {
    // Starting from the present place keeps a move made while disabled from counting as speed.
    lastPosition_ = GetTransform().Position();
    speedKmh_ = 0;
}

void EngineHum::Update() {
    const float dt = engine::Time::DeltaTime();
    const engine::Vec3 position = GetTransform().Position();
    if (dt > 0) {
        const float seen = engine::Distance(position, lastPosition_) / dt * 3.6f;
        // A 0.02 s frame closes 8% of the gap; the cap stops frames over 0.25 s overshooting.
        speedKmh_ += (seen - speedKmh_) * std::min(1.0f, dt * kEase);
    }
    lastPosition_ = position;
    if (engine::AudioSource* source = sound.Get()) {
        const float share = std::clamp(speedKmh_ / std::max(topSpeedKmh, 1.0f), 0.0f, 1.0f);
        source->pitch = idlePitch + (topPitch - idlePitch) * share;
    }
}

}  // namespace platform
