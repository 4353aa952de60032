#include "engine/render/DrawListRenderer.h"

#include <imgui.h>

#include <cstdint>

#include "engine/render/Mat4.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiContext.h"

namespace engine {

DrawListRenderer::~DrawListRenderer() {
    auto& gl = Gl();
    if (!gl.loaded || context_ != gl.context) return;
    if (fontTexture_) gl.DeleteTextures(1, &fontTexture_);
    if (sampler_) gl.DeleteSamplers(1, &sampler_);
    if (indexBuffer_) gl.DeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) gl.DeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) gl.DeleteVertexArrays(1, &vertexArray_);
}

bool DrawListRenderer::Initialize(UiContext& ui) {
    auto& gl = Gl();
    context_ = gl.context;
    if (!program_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
    projection_ = program_.Uniform("uProjection");
    texture_ = program_.Uniform("uTexture");
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    MakeSampler();
    UploadAtlas(ui);
    return true;
}

void DrawListRenderer::RecreateIfContextChanged(UiContext& ui) {
    if (!Gl().loaded || context_ == 0 || context_ == Gl().context) return;
    program_.Forget();
    vertexArray_ = vertexBuffer_ = indexBuffer_ = fontTexture_ = sampler_ = 0;
    Initialize(ui);
}

// Pictures on screen are drawn near their own size, so they need no mipmaps; bilinear without
// them lets the software rasteriser take its fast path for flat 2D quads (the menus are mostly
// such pixels). The texture's own sampling, trilinear for the 3D views, stays as it is.
void DrawListRenderer::MakeSampler() {
    auto& gl = Gl();
    gl.GenSamplers(1, &sampler_);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void DrawListRenderer::UploadAtlas(UiContext& ui) {
    auto& gl = Gl();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ui.AtlasAlpha(pixels, width, height);
    gl.GenTextures(1, &fontTexture_);
    gl.BindTexture(GL_TEXTURE_2D, fontTexture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One byte a texel: the shader reads it as white with that coverage, like the sprites' RGBA.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    ui.SetAtlasTexture(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_)));
    ui.FreeAtlasPixels();  // GL holds them now
}

bool DrawListRenderer::FullAlpha(const ImDrawList& list, const ImDrawCmd& cmd) {
    for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
        if (((v.col >> IM_COL32_A_SHIFT) & 0xFF) != 0xFF) return false;
    }
    return true;
}

void DrawListRenderer::PointAttributes(size_t vertexOffset) const {
    auto& gl = Gl();
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    const size_t base = vertexOffset * sizeof(ImDrawVert);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

void DrawListRenderer::Render(const ImDrawData* data, int width, int height) {
    drawCalls_ = 0;
    if (!data || !program_.Valid() || width <= 0 || height <= 0) return;
    auto& gl = Gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_SCISSOR_TEST);
    program_.Use();
    // Pixels with the origin at the upper left, y down: ImGui's space.
    Mat4 projection;
    projection.m[0] = 2.0f / width;
    projection.m[5] = -2.0f / height;
    projection.m[10] = -1;
    projection.m[12] = -1;
    projection.m[13] = 1;
    gl.UniformMatrix4fv(projection_, 1, GL_FALSE, projection.m);
    gl.Uniform1i(texture_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindSampler(0, sampler_);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (int i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
    const auto indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data,
                      GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                      list->IdxBuffer.Data, GL_STREAM_DRAW);
        size_t pointedAt = static_cast<size_t>(-1);
        bool blending = true;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4& clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            gl.Scissor(static_cast<GLint>(clip.x), static_cast<GLint>(height - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                       static_cast<GLsizei>(clip.w - clip.y));
            if (pointedAt != cmd.VtxOffset) {
                PointAttributes(cmd.VtxOffset);
                pointedAt = cmd.VtxOffset;
            }
            const auto texture = static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.TextureId));
            // An opaque picture at full alpha (the menus' backgrounds) covers what is under it.
            const bool blend = !TextureLibrary::IsOpaque(texture) || !FullAlpha(*list, cmd);
            if (blend != blending) {
                blend ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
                blending = blend;
            }
            gl.BindTexture(GL_TEXTURE_2D, texture);
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
            ++drawCalls_;
        }
        if (!blending) gl.Enable(GL_BLEND);
    }
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.BindSampler(0, 0);
    gl.BindVertexArray(0);
}

}  // namespace engine
