#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/minimap/MiniMap.h"

namespace platform {

void RegisterMinimapComponents() {
    engine::ComponentRegistry::Register<MiniMap>();
    // The zoom buttons of the map panel.
    engine::MethodRegistry::Bind<&MiniMap::ZoomIn>("MiniMap", "ZoomIn");
    engine::MethodRegistry::Bind<&MiniMap::ZoomOut>("MiniMap", "ZoomOut");
}

}  // namespace platform
