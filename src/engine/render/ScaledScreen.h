#pragma once
#include "engine/render/GlApi.h"

namespace engine {

// The scene drawn at a fraction of the screen's pixels and stretched onto it: the render scale.
// Fragment shading is most of a frame on a phone-class GPU, and it goes with the pixel count, so
// a scale of 0.75 draws the scene in little more than half the time. The UI is drawn after, at
// the screen's full size, so text stays sharp.
class ScaledScreen {
public:
    static constexpr float kMinScale = 0.25f;

    ScaledScreen() = default;
    ~ScaledScreen() { Release(); }
    ScaledScreen(const ScaledScreen&) = delete;
    ScaledScreen& operator=(const ScaledScreen&) = delete;

    // The framebuffer to draw a screen of width x height into at `scale` (clamped to
    // kMinScale..1), made or resized as needed; 0, the screen itself, at scale 1.
    GLuint Begin(int width, int height, float scale);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Stretches what was drawn since Begin onto the screen, with linear filtering.
    void Present(int width, int height) const;

    void Release();
    // The context that held the buffers is gone: drop the names without deleting them.
    void Forget() { framebuffer_ = color_ = depth_ = 0, width_ = height_ = 0; }

private:
    void Make(int width, int height);

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
