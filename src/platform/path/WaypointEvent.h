#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace platform {

// Sits on a waypoint of a PathMover's path: when a mover reaches the waypoint it calls `method`
// ("Type.Method", an operation bound in the MethodRegistry) on the first component of that type
// on `target` (the waypoint itself when empty), with `argument` as its text argument. Disabling
// the component silences the event; the waypoint object's own active flag does not matter.
class WaypointEvent final : public engine::Component {
    CC_COMPONENT(WaypointEvent)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("target", target);
        v("method", method);
        v("argument", argument);
    }

    // False, with one error line naming this waypoint and the binding, when it cannot call.
    bool Fire();

    engine::Ref<engine::GameObject> target;
    std::string method;  // "Type.Method"
    std::string argument;
};

}  // namespace platform
