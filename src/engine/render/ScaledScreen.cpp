/*
 * Provides a smaller offscreen framebuffer and stretches its colour onto the screen. Begin picks
 * the size and calls Make when it changes; the caller draws into the returned framebuffer, then
 * calls Present. Buffers are kept between frames while the size holds.
 */
#include "engine/render/ScaledScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/log/DebugLog.h"

namespace engine {

GLuint ScaledScreen::Begin(int width, int height, float scale) {
    // NaN would pass through clamp unchanged, so a scale that is not finite counts as 1.
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinScale, 1.0f);
    // Buffers from an earlier scale are kept here, and Present would still copy them, so call it
    // only when Begin returned a non-zero name.
    if (scale >= 1.0f) return 0;
    // At 0.75, 1280 x 720 becomes 960 x 540; the minimum of 1 keeps a tiny screen from giving an
    // empty buffer.
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (w != width_ || h != height_ || !framebuffer_) Make(w, h);
    return framebuffer_;
}

void ScaledScreen::Make(int width, int height) {
    // Has to precede the size assignments, because Release ends in Forget, which zeroes them.
    Release();
    auto& gl = Gl();
    width_ = width;
    height_ = height;
    gl.GenRenderbuffers(1, &color_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &depth_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.GenFramebuffers(1, &framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        DebugLog::Error("Renderer: the scaled screen {}x{} is incomplete", width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ScaledScreen::Present(int width, int height) const {
    if (!framebuffer_) return;
    auto& gl = Gl();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: GL does not allow linear filtering when depth is copied.
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ScaledScreen::Release() {
    auto& gl = Gl();
    if (gl.loaded) {
        if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
        if (color_) gl.DeleteRenderbuffers(1, &color_);
        if (depth_) gl.DeleteRenderbuffers(1, &depth_);
    }
    Forget();
}

}  // namespace engine
