/*
 * Turns a text binding into a call: Fire takes the type name before the first dot, finds a live
 * component of that type on the target or on its own object, and has the MethodRegistry invoke the
 * full binding on it. A step that fails logs one error and returns false.
 */
#include "platform/path/WaypointEvent.h"

#include <string_view>

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"

namespace platform {

bool WaypointEvent::Fire() {
    const std::string where = GetGameObject()->Path();
    const size_t dot = method.find('.');
    // Rejects ".Stop", "Stop" and "PathMover."; in "PathMover.Stop" the dot is at 9, which leaves
    // "PathMover" as the type.
    if (dot == 0 || dot == std::string::npos || dot + 1 == method.size()) {
        engine::DebugLog::Error("WaypointEvent {}: binding \"{}\" is not of the form Type.Method", where, method);
        return false;
    }
    const std::string_view typeName = std::string_view(method).substr(0, dot);
    engine::GameObject* on = target ? target.Get() : GetGameObject();
    engine::Component* receiver = nullptr;
    for (const auto& c : on->Components())
        if (!c->IsDestroyed() && typeName == c->TypeName()) {
            receiver = c.get();
            break;
        }
    if (!receiver) {
        engine::DebugLog::Error("WaypointEvent {}: {} has no {} component for {}", where, on->Path(), typeName, method);
        return false;
    }
    std::string error;
    if (!engine::MethodRegistry::Invoke(*receiver, method, argument, error)) {
        engine::DebugLog::Error("WaypointEvent {}: {} on {} failed: {}", where, method, on->Path(), error);
        return false;
    }
    return true;
}

}  // namespace platform
