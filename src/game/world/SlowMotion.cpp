#include "game/world/SlowMotion.h"

#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

void SlowMotion::Begin(float timeScale, float fixedStep) {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(fixedStep);
}

void SlowMotion::End() { Begin(kNormalScale, kNormalStep); }

void SlowMotion::CinematicView(platform::FollowCamera* camera, const char* who) {
    if (!camera) {
        engine::DebugLog::Error("{}: no follow camera in the scene; the slow motion plays without the cinematic view", who);
        return;
    }
    camera->SetMode(platform::CameraMode::Cinematic);
    camera->ResetCamera();
}

}  // namespace game
