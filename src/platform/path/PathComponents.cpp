/*
 * Registers the path component types and binds the mover's controls by name, so that text such as
 * "PathMover.Stop" in a WaypointEvent can reach them.
 */
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/path/PathMover.h"
#include "platform/path/WaypointEvent.h"

namespace platform {

void RegisterPathComponents() {
    using engine::MethodRegistry;
    engine::ComponentRegistry::Register<PathMover>();
    engine::ComponentRegistry::Register<WaypointEvent>();
    // For scene controls and scenario scripts.
    MethodRegistry::Bind<&PathMover::StartMove>("PathMover", "StartMove");
    // Bindings held as text are matched against these strings at run time, so a rename here must
    // be carried into them too.
    MethodRegistry::Bind<&PathMover::Stop>("PathMover", "Stop");
    MethodRegistry::Bind<&PathMover::Pause>("PathMover", "Pause");
    MethodRegistry::Bind<&PathMover::Resume>("PathMover", "Resume");
    MethodRegistry::Bind<&PathMover::SetSpeed>("PathMover", "SetSpeed");
}

}  // namespace platform
