#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Position, normal and texture coordinates, then what models add: a vertex colour, how much the
// renderer's paint colour tints it (1 for the procedural shapes, whose colour is all paint), its
// glow (0 lit by the sun, 1 always bright, 2 bright while the renderer's switched lights are
// on: brake lights) and up to four bones with their weights (bone 0 is the model's root).
struct MeshVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 1, nz = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, paint = 1;
    float glow = 0;
    float joints[4] = {0, 0, 0, 0};
    float weights[4] = {1, 0, 0, 0};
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
