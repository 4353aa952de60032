#pragma once
#include <functional>

namespace engine {

class UiPainter;

// Drawing hooks above the scene's UI, for what is not a scene object: the app registers the
// platform's ad overlays, exit dialog and toast here, so the engine needs to know nothing of
// them. Overlays run in the order they were added, every windowed frame.
class UiOverlays {
public:
    using Overlay = std::function<void(UiPainter&)>;

    static int Add(Overlay overlay);
    static void Remove(int id);
    static void Clear();
    static void DrawAll(UiPainter& painter);
};

}  // namespace engine
