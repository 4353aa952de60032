#pragma once
#include <filesystem>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTree.h"

struct ImDrawData;

namespace engine {

class Scene;

// The UI of a windowed frame: the overlays get the touches first (a modal one keeps them),
// then the scene's buttons; then the scene's canvases are drawn, the overlays above them.
class UiSystem {
public:
    explicit UiSystem(const std::filesystem::path& assetDir) : context_(assetDir) {}

    // Pixels per overlay unit: the screen against 1280 x 720, and never less than density
    // alone asks for, so small dense phone screens stay readable.
    static float OverlayUnit(int width, int height, float dpi);

    // Runs before the engine frame, so that presses reach the game in the frame that follows.
    void HandleTouches(Scene* scene, int width, int height, float dpi, const std::vector<Touch>& touches);
    // After the engine frame: the draw data of the scene's UI and the overlays.
    ImDrawData* Draw(Scene* scene, int width, int height, float deltaSeconds);

    UiContext& Context() { return context_; }
    const UiTree& Tree() const { return tree_; }

private:
    UiContext context_;
    UiTree tree_;
    UiEventSystem events_;
    float unit_ = 1;
    bool inFrame_ = false;
};

}  // namespace engine
