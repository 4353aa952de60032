/*
 * Draws the particles of many systems as camera-facing quads in one instanced call. Draw gathers
 * eight floats per particle on the CPU, lets Prepare build the GL objects the first time there is
 * something to show, then uploads and draws. Release returns to the unprepared state, so a later
 * Draw builds everything again.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSources.h"

namespace engine {

bool ParticleRenderer::Prepare() {
    if (ready_) return true;
    if (!program_.Build("particles", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    right_ = program_.Uniform("uRight");
    up_ = program_.Uniform("uUp");
    auto& gl = Gl();
    const float quad[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    gl.GenVertexArrays(1, &vertexArray_);
    gl.BindVertexArray(vertexArray_);
    gl.GenBuffers(1, &quadBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl.GenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it has to be bound already; Draw then gets the
    // indices back by binding the vertex array alone.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    gl.GenBuffers(1, &instanceBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Only room is set aside here, 32 bytes for each of kMaxParticles; Draw fills it.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxParticles * 8 * sizeof(float)), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    gl.EnableVertexAttribArray(7);
    gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per particle rather than per corner, so all four
    // corners share its values.
    gl.VertexAttribDivisor(7, 1);
    gl.EnableVertexAttribArray(8);
    gl.VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl.VertexAttribDivisor(8, 1);
    gl.BindVertexArray(0);
    instances_.reserve(kMaxParticles * 8);
    ready_ = true;
    return true;
}

int ParticleRenderer::Draw(const std::vector<ParticleSystem*>& systems, const Mat4& viewProjection, const Pose& eye) {
    instances_.clear();
    for (const ParticleSystem* system : systems)
        for (const auto& p : system->Particles()) {
            // Particles past the limit are dropped, which keeps the upload within the instance
            // buffer. Earlier systems in the list take the room first.
            if (instances_.size() >= static_cast<size_t>(kMaxParticles) * 8) break;
            // The share of life used up: age 1 of life 4 gives 0.25, leaving three quarters of
            // startAlpha.
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            const Vec3 c = system->ColorAt(t);
            instances_.insert(instances_.end(),
                              {p.position.x, p.position.y, p.position.z, system->SizeAt(t), c.x, c.y, c.z, system->startAlpha * (1 - t)});
        }
    if (instances_.empty() || !Prepare()) return 0;
    auto& gl = Gl();
    program_.Use();
    const Vec3 right = eye.rotation * Vec3::Right(), up = eye.rotation * Vec3::Up();
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    gl.Uniform3f(right_, right.x, right.y, right.z);
    gl.Uniform3f(up_, up.x, up.y, up.z);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data());
    gl.Enable(GL_BLEND);
    // Colour is added to what is there, so particles need no sorting; the target's own alpha stays
    // unchanged.
    gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    // Particles leave no depth behind, or a near one would cut out those drawn after it.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances_.size() / 8));
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    return 1;
}

void ParticleRenderer::Release() {
    auto& gl = Gl();
    if (ready_ && gl.loaded) {
        gl.DeleteBuffers(1, &instanceBuffer_);
        gl.DeleteBuffers(1, &indexBuffer_);
        gl.DeleteBuffers(1, &quadBuffer_);
        gl.DeleteVertexArrays(1, &vertexArray_);
    }
    // The handles are cleared even when GL is not loaded and nothing could be deleted, so no stale
    // name is kept.
    vertexArray_ = quadBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
    ready_ = false;
}

}  // namespace engine
