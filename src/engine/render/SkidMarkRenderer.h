#pragma once
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Mat4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class SkidMarks;

// Draws the quads of every SkidMarks set in one call: two triangles a quad from a vertex buffer
// refilled each frame (position and alpha), a dark colour blended over the road without writing
// depth. The oldest quarter of a set fades out, so a ring that wraps loses its tail softly.
// Release() drops the GL objects (context loss); the next Draw makes them again.
class SkidMarkRenderer {
public:
    static constexpr int kMaxQuads = 2048;

    SkidMarkRenderer() = default;
    ~SkidMarkRenderer() { Release(); }
    SkidMarkRenderer(const SkidMarkRenderer&) = delete;
    SkidMarkRenderer& operator=(const SkidMarkRenderer&) = delete;

    // Returns the number of draw calls made (0 or 1).
    int Draw(const std::vector<SkidMarks*>& sets, const Mat4& viewProjection);
    void Release();
    // The context is gone: forget the GL names without deleting them.
    void Forget() {
        program_.Forget();
        vertexArray_ = vertexBuffer_ = 0;
        ready_ = false;
    }

private:
    bool Prepare();
    void Append(const SkidMarks& set);

    ShaderProgram program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    GLint viewProjection_ = -1, color_ = -1;
    std::vector<float> vertices_;  // 4 floats a vertex: position and alpha
    bool ready_ = false;
};

}  // namespace engine
