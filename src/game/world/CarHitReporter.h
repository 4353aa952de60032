#pragma once
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// On the player's vehicle: reports VehicleDelegates.CarHit once per hit when a chase vehicle
// (one of the vehicle manager's `vehicles`) or a traffic car (tag "Traffic") strikes it hard
// enough. A crash touches several times in a row as the bodies settle, so a hit is followed by a
// short cool-down of game time in which further contacts do not count.
class CarHitReporter : public engine::Component {
    CC_COMPONENT(CarHitReporter)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("minImpactSpeed", minImpactSpeed);
        v("coolDown", coolDown);
    }
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Whether `object` belongs to a chase vehicle or a traffic car.
    static bool IsStriker(const engine::GameObject* object);

    float minImpactSpeed = 2.5f;  // m/s of relative speed
    float coolDown = 1.0f;        // game seconds

private:
    double lastHit_ = -1e9;
};

}  // namespace game
