/*
 * Watches the vehicle in one endless routine that samples wheel height, and on a jump runs the
 * slow motion, waits for the landing and restores the camera. OnDisable ends the slow motion if
 * the object goes away midway.
 */
#include "game/world/JumpSlowMotion.h"

#include "engine/log/DebugLog.h"
#include "game/core/SavedProgress.h"
#include "game/core/TimeScalePriority.h"
#include "game/world/SlowMotion.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

void JumpSlowMotion::Start() {
    // Checked here because the routine uses the car without a test for its first sample.
    if (!GetComponent<platform::CarController>()) {
        engine::DebugLog::Error("JumpSlowMotion on {}: no CarController on the same object; no jump slow motion",
                                GetGameObject()->Path());
        return;
    }
    StartRoutine(PlaySlowMotion());
}

void JumpSlowMotion::OnDisable() { SlowMotion::End(this); }

bool JumpSlowMotion::IsJumping(const platform::CarController& car, float lastHeight) const {
    return SavedProgress::Mode() == SavedProgress::kCityMode &&
           car.RearLeftWheelPosition().y - lastHeight > kRiseThreshold && !car.RearLeftWheelGrounded();
}

engine::Routine JumpSlowMotion::PlaySlowMotion() {
    followCamera.Reset(platform::VehicleKit::FollowCameraOf(GetScene()));
    engine::Ref<platform::CarController> car(GetComponent<platform::CarController>());
    float lastHeight = car->RearLeftWheelPosition().y;
    while (car) {
        if (IsJumping(*car, lastHeight)) {
            SlowMotion::Begin(this, TimeScalePriority::kJumpSlowMotion, kTimeScale, kFixedStep);
            platform::FollowCamera* camera = followCamera.Get();
            // Saved before the cinematic view replaces it, or there would be nothing to go back
            // to.
            const platform::CameraMode playerView = camera ? camera->Mode() : platform::CameraMode::ThirdPerson;
            SlowMotion::CinematicView(camera, "JumpSlowMotion");
            co_await engine::WaitForSecondsRealtime(kSlowSeconds);
            // Normal speed returns after the fixed time even if the vehicle is still in the air;
            // only the camera waits for the landing.
            SlowMotion::End(this);
            while (car && !car->RearLeftWheelGrounded()) co_await engine::NextFrame();
            if (platform::FollowCamera* back = followCamera.Get()) {
                back->SetMode(playerView);
                back->ResetCamera();
            }
            // The car may have gone during the waits, and the next line uses it.
            if (!car) break;
        }
        lastHeight = car->RearLeftWheelPosition().y;
        co_await engine::WaitForSecondsRealtime(kSampleSeconds);
    }
}

}  // namespace game
