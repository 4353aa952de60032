/*
 * Covers the screen with one triangle whose corners carry view rays, made from the eye's axes
 * scaled to the field of view. The first Draw builds the program, looks up its uniforms and makes
 * an empty vertex array; if the build fails it returns 0 and the next Draw tries again. Of the
 * depth, cull and blend state it sets, only the depth mask is put back, so later draws must set
 * what they need.
 */
#include "engine/render/SkyRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/render/ShaderSources.h"

namespace engine {

int SkyRenderer::Draw(const Pose& eye, float fieldOfView, float aspect, const Vec3& horizon, const Vec3& toSun,
                      const Vec3& sunColor) {
    auto& gl = Gl();
    if (!ready_) {
        if (!program_.Build("sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment)) return 0;
        forward_ = program_.Uniform("uForward");
        right_ = program_.Uniform("uRight");
        up_ = program_.Uniform("uUp");
        horizon_ = program_.Uniform("uHorizon");
        toSun_ = program_.Uniform("uToSun");
        sunColor_ = program_.Uniform("uSunColor");
        gl.GenVertexArrays(1, &vertexArray_);  // no attributes: the corners come from the vertex index
        ready_ = true;
    }
    // The angle is the full vertical one in degrees; pi / 360 halves it and converts to radians,
    // so 90 gives tan(45 degrees) = 1.
    const float halfHeight = std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
    const Vec3 forward = eye.rotation * Vec3::Forward();
    const Vec3 right = eye.rotation * Vec3::Right() * (halfHeight * aspect);
    const Vec3 up = eye.rotation * Vec3::Up() * halfHeight;
    program_.Use();
    gl.Uniform3f(forward_, forward.x, forward.y, forward.z);
    gl.Uniform3f(right_, right.x, right.y, right.z);
    gl.Uniform3f(up_, up.x, up.y, up.z);
    gl.Uniform3f(horizon_, horizon.x, horizon.y, horizon.z);
    gl.Uniform3f(toSun_, toSun.x, toSun.y, toSun.z);
    gl.Uniform3f(sunColor_, sunColor.x, sunColor.y, sunColor.z);
    // At the far plane, behind everything drawn: only the open pixels pass the depth test.
    gl.Enable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the default clear value, so GL_LESS would reject it on the
    // open pixels.
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    // A core profile needs a vertex array bound to draw, even one without attributes.
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
    return 1;
}

void SkyRenderer::Release() {
    if (ready_ && Gl().loaded) Gl().DeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = 0;
    ready_ = false;
}

}  // namespace engine
