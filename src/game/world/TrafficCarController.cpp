#include "game/world/TrafficCarController.h"

#include <cstdint>
#include <random>

#include "engine/log/DebugLog.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"

namespace game {

void TrafficCarController::Reflect(engine::FieldVisitor& v) {
    v("tyre_1", tyre_1);
    v("tyre_2", tyre_2);
    v("tyre_3", tyre_3);
    v("tyre_4", tyre_4);
    v("speed", speed);
}

void TrafficCarController::Start() {
    isDriving = true;
    point = DrawStopPoint(GetGameObject()->Path());
    car.Reset(GetComponent<platform::PathMover>());
    if (!car)
        engine::DebugLog::Error("TrafficCarController on {}: no PathMover on the car; it cannot drive or stop",
                                GetGameObject()->Path());
}

void TrafficCarController::Update() {
    if (!isDriving) return;
    counter += speed;
    SpinWheels();
    if (platform::PathMover* mover = car.Get(); mover && mover->LastReachedWaypoint() == point) StopRandom();
}

void TrafficCarController::SpinWheels() {
    // A fixed rate per frame, whatever the car's real speed.
    const engine::Quat spin = engine::Quat::Euler(static_cast<float>(counter), 0, 0);
    for (const auto* tyre : {&tyre_1, &tyre_2, &tyre_3, &tyre_4})
        if (engine::GameObject* wheel = tyre->Get()) wheel->GetTransform().SetLocalRotation(spin);
}

platform::PathMover* TrafficCarController::Mover(const char* operation) {
    platform::PathMover* mover = car.Get();
    if (!mover)
        engine::DebugLog::Error("TrafficCarController.{} on {}: no PathMover on the car", operation,
                                GetGameObject()->Path());
    return mover;
}

void TrafficCarController::StopMoving() {
    isDriving = false;
    if (platform::PathMover* mover = Mover("StopMoving")) mover->Pause(0);
}

void TrafficCarController::StartMoving() {
    isDriving = true;
    if (platform::PathMover* mover = Mover("StartMoving")) mover->Resume();
}

void TrafficCarController::StopRandom() {
    isDriving = false;
    if (platform::PathMover* mover = Mover("StopRandom")) mover->Pause(0);
    StartRoutine(StartAgain());
}

engine::Routine TrafficCarController::StartAgain() {
    --point;  // so that the car does not stop at the same waypoint again
    co_await engine::WaitForSeconds(kRandomStopSeconds);
    isDriving = true;
    if (platform::PathMover* mover = Mover("StartAgain")) mover->Resume();
}

int TrafficCarController::DrawStopPoint(std::string_view objectPath) {
    // FNV-1a of the path: stable across compilers, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (char c : objectPath) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // mt19937's sequence is fixed by the standard; the modulo keeps the draw the same everywhere
    // (a distribution object's algorithm is the library's choice).
    std::mt19937 generator(kStopSeed ^ hash);
    return static_cast<int>(generator() % kStopPointCount);
}

bool TrafficCarController::InOwnVolume(const engine::Collider* other) {
    // Two triggers never meet, and two solid bodies meet as a collision: a trigger contact with a
    // solid `other` can only be our own trigger volume.
    return other && other->GetGameObject() && !other->isTrigger;
}

}  // namespace game
