#pragma once
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawPlan.h"

#include <vector>

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;
struct ImDrawVert;

namespace engine {

class UiContext;

// Draws Dear ImGui's draw data with our own GL code, which runs on GLES 3.0 as well as desktop
// GL: one program, one vertex array, scissored commands, planned by UiDrawPlan so that what a
// later opaque picture hides is not drawn and opaque picture bodies are drawn unblended (from the
// second frame of a context on: see Render). Large lists are drawn through each
// command's vertex offset (the attribute pointers move), which GLES 3.0 allows where a base
// vertex draw call would not.
class DrawListRenderer {
public:
    DrawListRenderer() = default;
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Builds the program and uploads the UI's font atlas, whose pixels it then frees.
    bool Initialize(UiContext& ui);
    // When the GL context was lost and a new one is current: forgets the old names and builds
    // everything again, the atlas from the font file. Call between frames.
    void RecreateIfContextChanged(UiContext& ui);
    void Render(const ImDrawData* data, int width, int height);
    int DrawCallsLastFrame() const { return drawCalls_; }

private:
    void MakeSampler();
    void UploadAtlas(UiContext& ui);
    static constexpr size_t kCommandReserve = 512;
    static bool FullAlpha(const ImDrawList& list, const ImDrawCmd& cmd);
    static const ImDrawVert& Vertex(const ImDrawList& list, const ImDrawCmd& cmd, unsigned element);
    static UiDrawPlan::Command Shape(const ImDrawList& list, const ImDrawCmd& cmd, int width, int height);
    static int Pixel(float whole);
    static PixelRect CentresIn(float x0, float y0, float x1, float y1);
    static PixelRect QuadCover(const ImDrawList& list, const ImDrawCmd& cmd, const TextureLibrary::UvRect& area);
    void PointAttributes(size_t vertexOffset) const;

    ShaderProgram program_;
    GLint projection_ = -1;
    GLint texture_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint fontTexture_ = 0;
    GLuint sampler_ = 0;  // bilinear, clamped: every picture the UI draws
    UiDrawPlan plan_;
    struct Drawn {
        const ImDrawList* list;
        const ImDrawCmd* cmd;
    };
    std::vector<Drawn> commands_;  // the plan's commands, by index
    int drawCalls_ = 0;
    int framesDrawn_ = 0;   // in this context
    unsigned context_ = 0;  // the GL context the objects above live in
};

}  // namespace engine
