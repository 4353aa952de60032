#include "game/world/FallingFailure.h"

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "game/core/GameDelegates.h"
#include "game/world/SlowMotion.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

void FallingFailure::OnEnable() { followCamera.Reset(platform::VehicleKit::FollowCameraOf(GetScene())); }

void FallingFailure::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Bike")) StartRoutine(PlaySlowMotion());
}

engine::Routine FallingFailure::PlaySlowMotion() {
    SlowMotion::Begin(kTimeScale, kFixedStep);
    SlowMotion::CinematicView(followCamera.Get(), "FallingFailure");
    co_await engine::WaitForSecondsRealtime(kSeconds);
    SlowMotion::End();
    if (GameDelegates* game = GameDelegates::Instance())
        game->ShowLevelFailDialog.Raise();
    else
        engine::DebugLog::Error("FallingFailure: no GameDelegates hub in the scene; the fail dialog does not open");
}

}  // namespace game
