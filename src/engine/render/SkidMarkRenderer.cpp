/*
 * Turns the quads of several sets into one list of triangles and draws it blended. Draw refills
 * vertices_ through Append, one set after another, and calls Prepare only when there is something
 * to show. The limit of kMaxQuads is shared by the sets together, so once it is reached the later
 * ones are left out.
 */
#include "engine/render/SkidMarkRenderer.h"

#include <algorithm>

#include "engine/render/ShaderSources.h"
#include "engine/render/SkidMarks.h"

namespace engine {

namespace {
constexpr int kFloatsPerVertex = 4;
constexpr int kFloatsPerQuad = 6 * kFloatsPerVertex;
constexpr float kFadingShare = 0.25f;  // of a set's quads, the oldest, fading in
}  // namespace

bool SkidMarkRenderer::Prepare() {
    if (ready_) return true;
    if (!program_.Build("skid marks", ShaderSources::kSkidMarkVertex, ShaderSources::kSkidMarkFragment)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    color_ = program_.Uniform("uColor");
    auto& gl = Gl();
    gl.GenVertexArrays(1, &vertexArray_);
    gl.BindVertexArray(vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Sized once for the fullest frame, 2048 quads * 24 floats * 4 bytes = 196608 bytes, because
    // BufferSubData in Draw cannot grow it.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * kFloatsPerQuad * sizeof(float)), nullptr,
                  GL_STREAM_DRAW);
    gl.EnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so vertexBuffer_ must be bound
    // first.
    gl.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float), nullptr);
    gl.BindVertexArray(0);
    vertices_.reserve(static_cast<size_t>(kMaxQuads) * kFloatsPerQuad);
    ready_ = true;
    return true;
}

void SkidMarkRenderer::Append(const SkidMarks& set) {
    const int count = set.Count();
    // With 100 quads the ramp is 25 long: quad 0 gets 1/25 of its alpha, quad 24 and later all of
    // it. The floor of 1 keeps a set of up to four quads at full alpha.
    const float fading = std::max(1.0f, static_cast<float>(count) * kFadingShare);
    // The size grows by whole quads and the limit is a whole number of them, so this check cannot
    // overshoot the buffer.
    for (int i = 0; i < count && vertices_.size() < static_cast<size_t>(kMaxQuads) * kFloatsPerQuad; ++i) {
        const SkidMarks::Quad& quad = set.At(i);
        const float alpha = quad.alpha * set.opacity * std::min(1.0f, static_cast<float>(i + 1) / fading);
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const Vec3& p = quad.corners[static_cast<size_t>(corner)];
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, alpha});
        }
    }
}

int SkidMarkRenderer::Draw(const std::vector<SkidMarks*>& sets, const Mat4& viewProjection) {
    vertices_.clear();
    for (const SkidMarks* set : sets) Append(*set);
    if (vertices_.empty() || !Prepare()) return 0;
    auto& gl = Gl();
    program_.Use();
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    gl.Uniform4f(color_, 0.04f, 0.04f, 0.045f, 1);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data());
    gl.Enable(GL_BLEND);
    // Colour blends by the source alpha, while ZERO, ONE keeps the alpha already in the target.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Without depth writes, overlapping strips blend instead of hiding one another. The mask goes
    // back on afterwards, as later depth clears and draws depend on it.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);
    return 1;
}

// The program stays with program_, which deletes it when the next Build succeeds or in its
// destructor.
void SkidMarkRenderer::Release() {
    auto& gl = Gl();
    if (ready_ && gl.loaded) {
        gl.DeleteBuffers(1, &vertexBuffer_);
        gl.DeleteVertexArrays(1, &vertexArray_);
    }
    vertexArray_ = vertexBuffer_ = 0;
    ready_ = false;
}

}  // namespace engine
