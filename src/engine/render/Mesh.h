#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// Triangles on the CPU: what MeshBuilder makes and GpuMeshCache uploads. Faces wind
// counter-clockwise seen from outside in world space; flat shapes are drawn from both sides.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    bool doubleSided = false;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
