/*
 * Collects the children's rigid bodies on enable and makes them non-kinematic when a kit vehicle
 * enters the trigger.
 */
#include "game/world/Destructible.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

void Destructible::OnEnable() {
    const engine::GameObject& prop = *GetGameObject();
    // The list is rebuilt on each enable; without clearing, a second enable would list every child
    // twice.
    parts.clear();
    parts.reserve(prop.ChildCount());
    for (size_t i = 0; i < prop.ChildCount(); ++i) parts.emplace_back(prop.GetChild(i)->GetComponent<engine::Rigidbody>());
}

void Destructible::OnTriggerEnter(engine::Collider* other) {
    if (!other || !platform::VehicleKit::IsVehicle(other->GetGameObject())) return;
    for (const auto& part : parts)
        if (engine::Rigidbody* body = part.Get()) body->SetKinematic(false);
}

}  // namespace game
