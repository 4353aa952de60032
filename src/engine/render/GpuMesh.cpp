#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A vertex as the GL holds it: 36 bytes instead of MeshVertex's 92, which every buffer would
// otherwise keep for the whole run. Positions and texture coordinates stay floats (tiled roads
// run far past 1); normals, colours and bone weights fit normalized bytes; the glow (0, 1 or 2)
// rides in the normal's spare byte and bone indices (under 32) are small integers, both read
// as floats by the same shaders.
struct PackedVertex {
    float px, py, pz;
    int8_t nx, ny, nz, glow;
    float u, v;
    uint8_t r, g, b, paint;
    uint8_t joints[4];
    uint8_t weights[4];
};
static_assert(sizeof(PackedVertex) == 36);

int8_t Snorm(float value) { return static_cast<int8_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 127)); }
uint8_t Unorm(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Weights rounded so that they still add up to exactly one: a rigid vertex stays on its bone.
void PackWeights(const float (&in)[4], uint8_t (&out)[4]) {
    int sum = 0, heaviest = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = Unorm(in[i]);
        sum += out[i];
        if (in[i] > in[heaviest]) heaviest = i;
    }
    if (sum > 0) out[heaviest] = static_cast<uint8_t>(std::clamp(out[heaviest] + 255 - sum, 0, 255));
}

PackedVertex Pack(const MeshVertex& v) {
    PackedVertex p;
    p.px = v.px, p.py = v.py, p.pz = v.pz;
    p.nx = Snorm(v.nx), p.ny = Snorm(v.ny), p.nz = Snorm(v.nz);
    p.glow = static_cast<int8_t>(std::lround(std::clamp(v.glow, 0.0f, 2.0f)));
    p.u = v.u, p.v = v.v;
    p.r = Unorm(v.r), p.g = Unorm(v.g), p.b = Unorm(v.b), p.paint = Unorm(v.paint);
    for (int i = 0; i < 4; ++i) p.joints[i] = static_cast<uint8_t>(std::clamp(std::lround(v.joints[i]), 0l, 255l));
    PackWeights(v.weights, p.weights);
    return p;
}

template <typename Index>
void UploadIndices(const std::vector<uint32_t>& indices) {
    std::vector<Index> narrow(indices.begin(), indices.end());
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(Index)), narrow.data(), GL_STATIC_DRAW);
}

void Attribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
    auto& gl = Gl();
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(sizeof(PackedVertex)),
                           reinterpret_cast<void*>(offset));
}

}  // namespace

GpuMesh GpuMesh::Upload(const Mesh& mesh) {
    auto& gl = Gl();
    GpuMesh out;
    out.indexCount = static_cast<GLsizei>(mesh.indices.size());
    out.doubleSided = mesh.doubleSided;
    gl.GenVertexArrays(1, &out.vertexArray);
    gl.BindVertexArray(out.vertexArray);
    std::vector<PackedVertex> packed;
    packed.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) packed.push_back(Pack(v));
    gl.GenBuffers(1, &out.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &out.indexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    // Half the index memory wherever 16 bits can number the vertices: nearly every mesh.
    if (mesh.vertices.size() <= 0x10000) {
        out.indexType = GL_UNSIGNED_SHORT;
        UploadIndices<uint16_t>(mesh.indices);
    } else {
        UploadIndices<uint32_t>(mesh.indices);
    }
    Attribute(0, 3, GL_FLOAT, false, offsetof(PackedVertex, px));
    Attribute(1, 3, GL_BYTE, true, offsetof(PackedVertex, nx));
    Attribute(2, 2, GL_FLOAT, false, offsetof(PackedVertex, u));
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, r));
    Attribute(4, 1, GL_BYTE, false, offsetof(PackedVertex, glow));
    Attribute(5, 4, GL_UNSIGNED_BYTE, false, offsetof(PackedVertex, joints));
    Attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, weights));
    gl.BindVertexArray(0);
    return out;
}

void GpuMesh::Release() {
    auto& gl = Gl();
    if (!gl.loaded) return;
    if (indexBuffer) gl.DeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) gl.DeleteBuffers(1, &vertexBuffer);
    if (vertexArray) gl.DeleteVertexArrays(1, &vertexArray);
    *this = {};
}

}  // namespace engine
