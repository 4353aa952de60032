/*
 * Drives a chase vehicle along the current level's route. OnEnable finds the route and starts the
 * mover, Update pauses it while the player is close ahead, and OnCarHit pauses it for a stun. An
 * empty route_ is the common sign that there is nothing to drive, and OnDisable clears it again.
 */
#include "game/world/ChaseDriver.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/ChaseRoute.h"
#include "platform/path/PathMover.h"

namespace game {

namespace {
// For example, 90 km/h becomes 25 m/s.
constexpr float kKmhToMetresPerSecond = 1 / 3.6f;
}  // namespace

// The vehicle manager moves the vehicle to the chase start before it shows it, so this is the
// moment the chase begins.
void ChaseDriver::OnEnable() {
    waitingForGap_ = false;
    stunUntil_ = 0;
    route_.Reset(FindRoute());
    mover_.Reset(GetComponent<platform::PathMover>());
    if (!route_) return;
    if (!mover_) {
        engine::DebugLog::Error("ChaseDriver on {}: no PathMover beside it; the chase vehicle stands still",
                                GetGameObject()->Path());
        // Dropping the route makes Update and OnCarHit return at once.
        route_.Reset(nullptr);
        return;
    }
    // Path, loop and speed are set before StartMove so that the run begins with this route's
    // values.
    mover_->path.Reset(route_->GetGameObject());
    mover_->loop = route_->loop;
    mover_->SetSpeed(route_->speedKmh * kKmhToMetresPerSecond);
    mover_->StartMove();
    if (VehicleDelegates* vehicle = VehicleDelegates::Instance()) {
        vehicle->CarHit.Subscribe<&ChaseDriver::OnCarHit>(this);
        subscribed_ = true;
    }
}

void ChaseDriver::OnDisable() {
    if (mover_) mover_->Stop();
    if (subscribed_)
        if (VehicleDelegates* vehicle = VehicleDelegates::Instance()) vehicle->CarHit.Unsubscribe(this);
    subscribed_ = false;
    route_.Reset(nullptr);
}

// The route of the level in play; a level without one leaves the vehicle standing where it
// was placed.
ChaseRoute* ChaseDriver::FindRoute() const {
    const VehicleManagerController* manager = VehicleManagerController::current.Get();
    engine::GameObject* level = manager ? manager->currentLevel.Get() : nullptr;
    engine::GameObject* routeObject = level ? level->FindChild(ChaseRoute::kObjectName) : nullptr;
    return routeObject ? routeObject->GetComponent<ChaseRoute>() : nullptr;
}

void ChaseDriver::Update() {
    if (!route_ || !mover_ || route_->keepGap <= 0) return;
    // While waiting, the gap is scaled by kResumeGapFactor; a factor above 1 keeps the vehicle
    // from stopping and starting around one distance.
    const bool tooClose = PlayerTooClose(waitingForGap_ ? route_->keepGap * kResumeGapFactor : route_->keepGap);
    // Only a change of state goes further, so the mover is not paused or resumed anew every frame.
    if (tooClose == waitingForGap_) return;
    waitingForGap_ = tooClose;
    if (tooClose)
        mover_->Pause(0);
    else if (engine::Time::Now() >= stunUntil_)
        mover_->Resume();
}

// Ahead of the vehicle and within `gap` metres, on the ground plane.
bool ChaseDriver::PlayerTooClose(float gap) const {
    const VehicleManagerController* manager = VehicleManagerController::current.Get();
    const engine::GameObject* taxi = manager ? manager->currentTaxiObject.Get() : nullptr;
    if (!taxi || !taxi->ActiveInHierarchy()) return false;
    engine::Vec3 toTaxi = taxi->GetTransform().Position() - GetTransform().Position();
    toTaxi.y = 0;
    const engine::Vec3 forward = GetTransform().Forward();
    // The dot product is positive only for a taxi in front: one 6 metres ahead is too close for a
    // gap of 8, one 6 metres behind is not.
    return toTaxi.Length() < gap && toTaxi.x * forward.x + toTaxi.z * forward.z > 0;
}

void ChaseDriver::OnCarHit() {
    if (!route_ || !mover_ || route_->stunSeconds <= 0) return;
    // Update compares against this time, so a gap that opens during the stun does not end it
    // early.
    stunUntil_ = engine::Time::Now() + route_->stunSeconds;
    mover_->Pause(route_->stunSeconds);
}

}  // namespace game
