#include "engine/render/DrawListRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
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
    framesDrawn_ = 0;
    if (!program_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
    projection_ = program_.Uniform("uProjection");
    texture_ = program_.Uniform("uTexture");
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    plan_.Reserve(kCommandReserve);
    commands_.reserve(kCommandReserve);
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
    for (unsigned i = 0; i < cmd.ElemCount; ++i)
        if (((Vertex(list, cmd, i).col >> IM_COL32_A_SHIFT) & 0xFF) != 0xFF) return false;
    return true;
}

const ImDrawVert& DrawListRenderer::Vertex(const ImDrawList& list, const ImDrawCmd& cmd, unsigned element) {
    return list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + element)])];
}

// What a command may touch and what it paints opaque, in whole pixels.
UiDrawPlan::Command DrawListRenderer::Shape(const ImDrawList& list, const ImDrawCmd& cmd, int width, int height) {
    UiDrawPlan::Command shape;
    const ImVec4& clip = cmd.ClipRect;
    const PixelRect screen{0, 0, width, height};
    const PixelRect clipRect = screen.Intersect({Pixel(std::floor(clip.x)), Pixel(std::floor(clip.y)), Pixel(std::ceil(clip.z)),
                                                 Pixel(std::ceil(clip.w))});
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const ImVec2& p = Vertex(list, cmd, i).pos;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!(x0 <= x1)) return shape;
    shape.region = clipRect.Intersect({Pixel(std::floor(x0)), Pixel(std::floor(y0)), Pixel(std::ceil(x1)), Pixel(std::ceil(y1))});
    const auto texture = static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.TextureId));
    TextureLibrary::UvRect area;
    const bool opaqueTexture = TextureLibrary::OpaqueArea(texture, area);
    const bool fullAlpha = opaqueTexture && FullAlpha(list, cmd);
    shape.blend = !(fullAlpha && TextureLibrary::IsOpaque(texture));
    if (fullAlpha && cmd.ElemCount == 6) shape.cover = shape.region.Intersect(QuadCover(list, cmd, area));
    return shape;
}

// The screen rectangle of a texture's opaque area on an upright textured quad, pixels whose
// centres lie inside it only; empty when the command is not such a quad.
PixelRect DrawListRenderer::QuadCover(const ImDrawList& list, const ImDrawCmd& cmd, const TextureLibrary::UvRect& area) {
    const ImDrawVert* low = &Vertex(list, cmd, 0);  // the corner with the smallest x and y
    const ImDrawVert* high = low;                   // and the one with the largest
    for (unsigned i = 1; i < 6; ++i) {
        const ImDrawVert& v = Vertex(list, cmd, i);
        if (v.pos.x + v.pos.y < low->pos.x + low->pos.y) low = &v;
        if (v.pos.x + v.pos.y > high->pos.x + high->pos.y) high = &v;
    }
    const float w = high->pos.x - low->pos.x, h = high->pos.y - low->pos.y;
    const float du = high->uv.x - low->uv.x, dv = high->uv.y - low->uv.y;
    if (w <= 0 || h <= 0 || du == 0 || dv == 0) return {};
    // Upright: every corner is on the low or high side in x and in y, with that side's u and v.
    for (unsigned i = 0; i < 6; ++i) {
        const ImDrawVert& v = Vertex(list, cmd, i);
        const bool left = v.pos.x == low->pos.x, top = v.pos.y == low->pos.y;
        if ((!left && v.pos.x != high->pos.x) || (!top && v.pos.y != high->pos.y)) return {};
        if (v.uv.x != (left ? low : high)->uv.x || v.uv.y != (top ? low : high)->uv.y) return {};
    }
    auto toX = [&](float u) { return low->pos.x + (u - low->uv.x) / du * w; };
    auto toY = [&](float v) { return low->pos.y + (v - low->uv.y) / dv * h; };
    const float ax = toX(area.u0), bx = toX(area.u1), ay = toY(area.v0), by = toY(area.v1);
    // The area may reach past a quad that shows only part of its picture (a fill).
    return CentresIn(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by))
        .Intersect(CentresIn(low->pos.x, low->pos.y, high->pos.x, high->pos.y));
}

// The pixels whose centres lie inside a rectangle: those a fill of it paints.
PixelRect DrawListRenderer::CentresIn(float x0, float y0, float x1, float y1) {
    return {Pixel(std::ceil(x0 - 0.5f)), Pixel(std::ceil(y0 - 0.5f)), Pixel(std::floor(x1 + 0.5f)), Pixel(std::floor(y1 + 0.5f))};
}

// A whole pixel coordinate; UI far off any screen (or not a number) is held to a range an int holds.
int DrawListRenderer::Pixel(float whole) {
    constexpr float kFar = 1 << 24;
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp(whole, -kFar, kFar));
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
    plan_.Clear();
    commands_.clear();
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            plan_.Add(Shape(*list, cmd, width, height));
            commands_.push_back({list, &cmd});
        }
    }
    const ImDrawList* uploaded = nullptr;
    size_t pointedAt = static_cast<size_t>(-1);
    bool blending = true;
    // The first frame blends every piece, which paints an opaque one exactly as unblended: a
    // software rasteriser compiles a shader for each blend state, so the first picture is out
    // one compile sooner, and the unblended one is made with the second.
    const bool blendAll = framesDrawn_++ == 0;
    for (const UiDrawPlan::Piece& piece : plan_.Plan()) {
        const auto [list, cmd] = commands_[piece.command];
        if (list != uploaded) {
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data,
                          GL_STREAM_DRAW);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                          list->IdxBuffer.Data, GL_STREAM_DRAW);
            uploaded = list;
            pointedAt = static_cast<size_t>(-1);
        }
        const PixelRect& r = piece.rect;
        gl.Scissor(r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        if (pointedAt != cmd->VtxOffset) {
            PointAttributes(cmd->VtxOffset);
            pointedAt = cmd->VtxOffset;
        }
        if (const bool blend = piece.blend || blendAll; blend != blending) {
            blend ? gl.Enable(GL_BLEND) : gl.Disable(GL_BLEND);
            blending = blend;
        }
        gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd->TextureId)));
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd->ElemCount), indexType,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(cmd->IdxOffset * sizeof(ImDrawIdx))));
        ++drawCalls_;
    }
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.BindSampler(0, 0);
    gl.BindVertexArray(0);
}

}  // namespace engine
