/*
 * Turns physics contacts into hit events for the rest of the game. A contact must pass the speed
 * test, then the striker test, then the cool-down before CarHit is raised, and a chase vehicle
 * raises ChaseCarHit after it.
 */
#include "game/world/CarHitReporter.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/VehicleManagerController.h"

namespace game {

namespace {

constexpr const char* kTrafficTag = "Traffic";

bool IsChaseVehicle(const engine::GameObject& object) {
    const VehicleManagerController* manager = VehicleManagerController::current.Get();
    if (!manager) return false;
    const auto& vehicles = manager->vehicles;
    // Entry 0 is the player's own template; the rest are the chase vehicles of the scene.
    for (size_t i = 1; i < vehicles.size(); ++i)
        if (const engine::GameObject* chase = vehicles[i].Get(); chase && (&object == chase || object.IsDescendantOf(chase)))
            return true;
    return false;
}

// Walks up the parents, since the collider that touched may sit on an untagged child of the tagged
// car.
bool IsTraffic(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (o->CompareTag(kTrafficTag)) return true;
    return false;
}

}  // namespace

bool CarHitReporter::IsStriker(const engine::GameObject* object) {
    return object && (IsTraffic(*object) || IsChaseVehicle(*object));
}

void CarHitReporter::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.relativeVelocity.Length() < minImpactSpeed || !IsStriker(collision.gameObject)) return;
    const double now = engine::Time::Now();
    // Ignored contacts do not renew the wait. With a cool-down of 1, contacts at 10.0, 10.6 and
    // 11.1 seconds count as two hits, the first and the last.
    if (now - lastHit_ < coolDown) return;
    lastHit_ = now;
    if (VehicleDelegates* vehicle = VehicleDelegates::Instance()) {
        vehicle->CarHit.Raise();
        if (IsChaseVehicle(*collision.gameObject)) vehicle->ChaseCarHit.Raise();
    } else
        engine::DebugLog::Error("CarHitReporter: no VehicleDelegates hub in the scene; the hit is not counted");
}

}  // namespace game
