/*
 * Keeps one shared table of named offscreen targets, each a framebuffer with a colour texture and
 * a depth buffer. Get makes a target on first request, while TextureOf only looks one up. Both,
 * like Release, first compare the current GL context with the one the table was filled in, and
 * empty the table if it differs.
 */
#include "engine/render/RenderTargetLibrary.h"

#include "engine/log/DebugLog.h"

namespace engine {

// std::less<> lets find take a string_view without building a string. Map nodes stay put, so a
// reference from Get survives later insertions, until Forget or Release clears the table.
std::map<std::string, RenderTargetLibrary::Target, std::less<>>& RenderTargetLibrary::Targets() {
    static std::map<std::string, Target, std::less<>> targets;
    return targets;
}

unsigned& RenderTargetLibrary::Context() {
    static unsigned context = 0;
    return context;
}

void RenderTargetLibrary::ForgetIfContextChanged() {
    if (Context() == Gl().context) return;
    Forget();
    Context() = Gl().context;
}

void RenderTargetLibrary::Forget() { Targets().clear(); }

RenderTargetLibrary::Target& RenderTargetLibrary::Get(std::string_view name) {
    ForgetIfContextChanged();
    auto& targets = Targets();
    if (auto it = targets.find(name); it != targets.end()) return it->second;
    auto& gl = Gl();
    Target t;
    t.width = t.height = kDefaultSize;
    gl.GenTextures(1, &t.colorTexture);
    gl.BindTexture(GL_TEXTURE_2D, t.colorTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level; GL's default minifying filter expects mipmaps and would
    // leave it incomplete for sampling.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenRenderbuffers(1, &t.depthBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    gl.GenFramebuffers(1, &t.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colorTexture, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
    // An incomplete target is logged but still stored, so later calls find it and do not repeat
    // the error.
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        DebugLog::Error("Renderer: render target \"{}\" is incomplete", name);
    // Leaves framebuffer 0 bound, so a caller must bind the target's framebuffer itself before
    // drawing.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return targets.emplace(std::string(name), t).first->second;
}

GLuint RenderTargetLibrary::TextureOf(std::string_view name) {
    ForgetIfContextChanged();
    auto& targets = Targets();
    auto it = targets.find(name);
    return it == targets.end() ? 0 : it->second.colorTexture;
}

void RenderTargetLibrary::Release() {
    auto& gl = Gl();
    // Must come before the deletions: names from an old context could belong to unrelated objects
    // in the current one.
    ForgetIfContextChanged();
    for (auto& [name, t] : Targets()) {
        if (!gl.loaded) break;
        gl.DeleteFramebuffers(1, &t.framebuffer);
        gl.DeleteRenderbuffers(1, &t.depthBuffer);
        gl.DeleteTextures(1, &t.colorTexture);
    }
    Targets().clear();
}

}  // namespace engine
