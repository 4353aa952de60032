#include "game/world/FallingFailure.h"

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/time/TimeScaleRequests.h"
#include "game/core/LevelDelegates.h"
#include "game/core/TimeScalePriority.h"
#include "game/hud/HudController.h"
#include "game/world/SlowMotion.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

void FallingFailure::OnEnable() { followCamera.Reset(platform::VehicleKit::FollowCameraOf(GetScene())); }

void FallingFailure::OnDisable() { SlowMotion::End(this); }

// A fall volume entered while another one's slow motion plays, or once the level is over, adds
// nothing: one missed jump fails the level once.
void FallingFailure::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Bike")) return;
    const HudController* hud = HudController::Of(GetScene());
    if ((hud && hud->LevelOver()) || engine::TimeScaleRequests::AnyAt(TimeScalePriority::kFailSlowMotion)) return;
    StartRoutine(PlaySlowMotion());
}

engine::Routine FallingFailure::PlaySlowMotion() {
    SlowMotion::Begin(this, TimeScalePriority::kFailSlowMotion, kTimeScale, kFixedStep);
    SlowMotion::CinematicView(followCamera.Get(), "FallingFailure");
    co_await engine::WaitForSecondsRealtime(kSeconds);
    SlowMotion::End(this);
    // The level controller judges it, as every other way a level ends.
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise("fall");
    else
        engine::DebugLog::Error("FallingFailure: no LevelDelegates hub in the scene; the fail dialog does not open");
}

}  // namespace game
