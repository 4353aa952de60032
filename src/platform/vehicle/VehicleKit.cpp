/*
 * Finds vehicle components by walking the scene's object tree from its roots, and tells whether an
 * object belongs to a car. The three look-ups share one templated search and differ in the type
 * they ask for and the words they log. A search that finds nothing returns null without a log
 * entry; a null scene is also reported as an error.
 */
#include "platform/vehicle/VehicleKit.h"

#include "engine/log/DebugLog.h"
#include "engine/scene/Scene.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/FollowCamera.h"

namespace platform {

namespace {

// Depth first from an active root, so each object's own active flag is all that needs checking.
template <class T>
T* FirstEnabledBelow(const engine::GameObject& object) {
    // Returning here drops the whole subtree, so an enabled component below a switched-off parent
    // is not found.
    if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled() && !t->IsDestroyed()) return t;
    for (const auto& child : object.Children())
        if (T* t = FirstEnabledBelow<T>(*child)) return t;
    return nullptr;
}

template <class T>
T* FirstActive(const engine::Scene* scene, const char* what) {
    if (!scene) {
        engine::DebugLog::Error("VehicleKit: no scene to look for {} in", what);
        return nullptr;
    }
    for (const auto& root : scene->Roots())
        if (T* t = FirstEnabledBelow<T>(*root)) return t;
    return nullptr;
}

}  // namespace

CarController* VehicleKit::FindPlayerVehicle(const engine::Scene* scene) {
    return FirstActive<CarController>(scene, "the player's vehicle");
}

bool VehicleKit::IsVehicle(const engine::GameObject* object) {
    return object && object->GetComponentInParent<CarController>() != nullptr;
}

FollowCamera* VehicleKit::FollowCameraOf(const engine::Scene* scene) {
    return FirstActive<FollowCamera>(scene, "the follow camera");
}

Dashboard* VehicleKit::DashboardOf(const engine::Scene* scene) { return FirstActive<Dashboard>(scene, "the dashboard"); }

}  // namespace platform
