/*
 * Wraps time-scale requests and the camera change that goes with them; the two are independent, so
 * a missing camera costs only the view.
 */
#include "game/world/SlowMotion.h"

#include "engine/log/DebugLog.h"
#include "engine/time/TimeScaleRequests.h"
#include "platform/vehicle/FollowCamera.h"

namespace game {

void SlowMotion::Begin(const void* owner, int priority, float timeScale, float fixedStep) {
    engine::TimeScaleRequests::Request(owner, priority, timeScale, fixedStep);
}

// The owner pointer is the key: pass the same one as to Begin, or that request stays in force.
void SlowMotion::End(const void* owner) { engine::TimeScaleRequests::Release(owner); }

void SlowMotion::CinematicView(platform::FollowCamera* camera, const char* who) {
    if (!camera) {
        engine::DebugLog::Error("{}: no follow camera in the scene; the slow motion plays without the cinematic view", who);
        return;
    }
    camera->SetMode(platform::CameraMode::Cinematic);
    camera->ResetCamera();
}

}  // namespace game
