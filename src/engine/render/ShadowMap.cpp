/*
 * Owns a depth-only framebuffer and the light's matrices for drawing into it. Create makes the GL
 * objects, Aim computes the matrices for one direction and focus, and BeginPass binds and clears
 * the target. Covers and LightViewProjection answer from the last Aim, so Aim comes first whenever
 * the light or the focus moves.
 */
#include "engine/render/ShadowMap.h"

#include <cmath>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {
constexpr float kLightDistance = 250;  // the light's eye sits this far back along its rays
}

bool ShadowMap::Create() {
    if (texture_) return true;
    auto& gl = Gl();
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits: the light's 500 m of depth in steps of 8 mm, far finer than the compare bias,
    // at half the memory and bandwidth of 24.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup gives 1 where the reference depth is no farther than the stored
    // one (lit) and 0 where it is behind; linear filtering blends the results at an edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, and GL 3.3 counts the framebuffer incomplete while a draw or
    // read buffer still points at one.
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) DebugLog::Error("Renderer: the shadow map framebuffer is incomplete; shadows are off");
    return complete;
}

void ShadowMap::Release() {
    auto& gl = Gl();
    if (gl.loaded) {
        if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
        if (texture_) gl.DeleteTextures(1, &texture_);
    }
    framebuffer_ = texture_ = 0;
}

void ShadowMap::Aim(const Vec3& direction, const Vec3& focus, float radius) {
    Vec3 d = direction.Normalized();
    // Within about 8 degrees of vertical the light is nearly parallel to Up, which leaves no
    // reliable sideways axis, so Forward takes its place.
    Vec3 up = std::fabs(d.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    Quat rotation = Quat::LookRotation(d, up);
    // Snap the focus to the texel grid in the light's plane.
    Vec3 local = rotation.Inverse() * focus;
    // A radius of 64 gives 128 / 1024 = 0.125 a texel: a local x of 10.3 becomes 10.25 and stays
    // there until it reaches 10.375.
    float texel = 2 * radius / kSize;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    Vec3 snapped = rotation * local;
    radius_ = radius;
    lightView_ = Mat4::View({snapped - d * kLightDistance, rotation});
    lightViewProjection_ = Mat4::Orthographic(radius, radius, 1, 2 * kLightDistance) * lightView_;
}

// Tests only the two axes across the light, each widened by the sphere's radius. Depth is ignored,
// so a caster far up towards the light still counts.
bool ShadowMap::Covers(const Vec3& center, float radius) const {
    Vec3 p = lightView_.TransformPoint(center);
    float reach = radius_ + radius;
    return std::fabs(p.x) <= reach && std::fabs(p.y) <= reach;
}

void ShadowMap::BeginPass() const {
    auto& gl = Gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.Viewport(0, 0, kSize, kSize);
    // A clear obeys the depth mask, so depth writes must be on by now. The framebuffer and
    // viewport stay set for the caller to change back.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
