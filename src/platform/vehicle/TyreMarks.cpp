#include "platform/vehicle/TyreMarks.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "platform/vehicle/CarController.h"

namespace platform {

void TyreMarks::Start() {
    car_ = GetComponent<CarController>();
    if (!car_) engine::DebugLog::Error("TyreMarks on {}: no CarController; no marks are left", GetGameObject()->Path());
}

void TyreMarks::LateUpdate() {
    const float squeal = car_ ? car_->Squeal() : 0;
    sliding_ = squeal >= minSqueal && car_->IsGrounded();
    // 0 at the threshold would draw an invisible first piece: start a third of the way in.
    const float strength = sliding_ ? std::clamp(0.35f + (squeal - minSqueal) / std::max(1 - minSqueal, 0.01f), 0.0f, 1.0f) : 0;
    Mark(0, rearLeft.Get(), strength);
    Mark(1, rearRight.Get(), strength);
    Smoke(leftSmoke.Get(), strength);
    Smoke(rightSmoke.Get(), strength);
}

// The tyre's contact patch: a wheel radius below its centre, along the car's up.
void TyreMarks::Mark(int track, const engine::GameObject* wheel, float strength) {
    engine::SkidMarks* set = marks.Get();
    if (!set) return;
    if (!wheel || strength <= 0) {
        set->Lift(track);
        return;
    }
    const engine::Transform& body = GetTransform();
    const engine::Vec3 ground = wheel->GetTransform().Position() - body.Up() * car_->wheelRadius;
    set->Extend(track, ground, body.Right(), strength);
}

void TyreMarks::Smoke(engine::ParticleSystem* smoke, float strength) {
    if (!smoke) return;
    smoke->emitting = strength > 0;
    smoke->rate = smokeRate * strength;
}

}  // namespace platform
