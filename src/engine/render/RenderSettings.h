#pragma once
#include <algorithm>

namespace engine {

// The player's graphics quality: shadows on or off, and the share of the screen's pixels the
// 3D view is drawn at (0.5..1). The window's renderer reads them every frame, so a change
// shows at once; headless runs keep them.
class RenderSettings {
public:
    static void SetShadows(bool on) { shadows_ = on; }
    static bool Shadows() { return shadows_; }
    static void SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.5f, 1.0f); }
    static float RenderScale() { return renderScale_; }

private:
    static inline bool shadows_ = true;
    static inline float renderScale_ = 1;
};

}  // namespace engine
