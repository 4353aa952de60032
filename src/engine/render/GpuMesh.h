#pragma once
#include <cstddef>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh uploaded to GL: one vertex array with its buffers.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    bool doubleSided = false;

    static GpuMesh Upload(const Mesh& mesh);
    void Release();
    size_t Triangles() const { return static_cast<size_t>(indexCount) / 3; }
};

}  // namespace engine
