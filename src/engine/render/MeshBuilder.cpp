/*
 * Builds the procedural shapes as indexed triangles centred on the origin. Flat faces go through
 * AddQuad, AddTriangle and AddCap, which append to whatever the mesh already holds, while the
 * curved shapes lay out a grid of vertices and join neighbouring rows. Faces wind so that (b - a)
 * x (c - a) points outwards, and a new face has to keep to that. Vertices are shared only where
 * the normal is smooth; hard edges repeat them. ByName() maps a scene's shape name to its builder.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include "engine/math/Vec3.h"

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

void AddVertex(Mesh& mesh, const Vec3& p, const Vec3& n, float u, float v) {
    MeshVertex& vertex = mesh.vertices.emplace_back();
    vertex.px = p.x, vertex.py = p.y, vertex.pz = p.z;
    vertex.nx = n.x, vertex.ny = n.y, vertex.nz = n.z;
    vertex.u = u, vertex.v = v;
}

// A flat quad a-b-c-d (counter-clockwise seen from where `n` points).
void AddQuad(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    // Indices count from the vertices already in the mesh, so faces can be added one after
    // another. The second quad of a box has base 4 and indices 4 5 6, 4 6 7.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    AddVertex(mesh, a, n, 0, 0);
    AddVertex(mesh, b, n, 1, 0);
    AddVertex(mesh, c, n, 1, 1);
    AddVertex(mesh, d, n, 0, 1);
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c) {
    // The normal comes from the winding, so swapping two corners turns both the face and its
    // lighting over.
    Vec3 n = (b - a).Cross(c - a).Normalized();
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    AddVertex(mesh, a, n, 0, 0);
    AddVertex(mesh, b, n, 1, 0);
    AddVertex(mesh, c, n, 0.5f, 1);
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// A disc of radius 0.5 at height y facing up (or down), as a fan.
void AddCap(Mesh& mesh, float y, bool up, int segments) {
    Vec3 n = up ? Vec3::Up() : -Vec3::Up();
    auto center = static_cast<uint32_t>(mesh.vertices.size());
    AddVertex(mesh, {0, y, 0}, n, 0.5f, 0.5f);
    // The rim has segments + 1 vertices, the last repeating the first, so the fan's last triangle
    // needs no wrapped index. With 4 segments the rim is center + 1 to center + 5. At least 3
    // segments are needed to enclose an area.
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * i / segments;
        float c = std::cos(a), s = std::sin(a);
        AddVertex(mesh, {0.5f * c, y, 0.5f * s}, n, 0.5f + 0.5f * c, 0.5f + 0.5f * s);
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = center + 1 + i, b = center + 2 + i;
        // Counter-clockwise seen from above runs from +Z towards +X, against increasing angle.
        if (up) mesh.indices.insert(mesh.indices.end(), {center, b, a});
        else mesh.indices.insert(mesh.indices.end(), {center, a, b});
    }
}

}  // namespace

// Each face brings its own four vertices, 24 in all, because the three faces meeting at a corner
// need different normals there.
Mesh MeshBuilder::Box() {
    Mesh mesh;
    const float h = 0.5f;
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // +Z
    AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // -Z
    AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});       // +X
    AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});  // -X
    AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // +Y
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // -Y
    return mesh;
}

Mesh MeshBuilder::Plane() {
    Mesh mesh;
    // Starting from the +Z edge makes the corners run counter-clockwise seen from above; v is 0 on
    // that edge and 1 at -Z.
    AddQuad(mesh, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, Vec3::Up());
    mesh.doubleSided = true;
    return mesh;
}

Mesh MeshBuilder::Disc(int segments) {
    Mesh mesh;
    AddCap(mesh, 0, true, segments);
    mesh.doubleSided = true;
    return mesh;
}

// The wall's rim vertices point outwards and the caps' point along Y, so the caps add their own
// rims instead of sharing the wall's.
Mesh MeshBuilder::Cylinder(int segments) {
    Mesh mesh;
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * i / segments;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        // The seam at angle 0 is stored twice, once with u = 0 and once with u = 1; a shared
        // vertex would squeeze the whole texture backwards into the last segment.
        float u = static_cast<float>(i) / segments;
        AddVertex(mesh, {0.5f * n.x, -0.5f, 0.5f * n.z}, n, u, 0);
        AddVertex(mesh, {0.5f * n.x, 0.5f, 0.5f * n.z}, n, u, 1);
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices come in pairs, bottom at even and top at odd indices: segment 3 joins 6 and 7
        // to 8 and 9.
        uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        mesh.indices.insert(mesh.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
    AddCap(mesh, 0.5f, true, segments);
    AddCap(mesh, -0.5f, false, segments);
    return mesh;
}

// A grid of rings + 1 rows from the top pole down and segments + 1 columns round Y, so 13 x 25 =
// 325 vertices by default. The normal is the unit direction from the centre, and the position is
// half of it.
Mesh MeshBuilder::Sphere(int rings, int segments) {
    Mesh mesh;
    for (int r = 0; r <= rings; ++r) {
        float polar = std::numbers::pi_v<float> * r / rings;
        // At the poles a whole row falls on one point but keeps its separate u values, so the
        // quads there have one triangle without area.
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            AddVertex(mesh, n * 0.5f, n, static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and d are neighbours in one row, b and c lie below them. With 24 segments a row is
            // 25 long, so r = 1, s = 2 gives a = 27, b = 52, c = 53, d = 28.
            uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    return mesh;
}

Mesh MeshBuilder::Ramp() {
    Mesh mesh;
    const float h = 0.5f;
    const Vec3 lowLeft{-h, -h, -h}, lowRight{h, -h, -h};
    const Vec3 backLeft{-h, -h, h}, backRight{h, -h, h}, topLeft{-h, h, h}, topRight{h, h, h};
    AddQuad(mesh, lowLeft, lowRight, backRight, backLeft, {0, -1, 0});                    // bottom
    AddQuad(mesh, backLeft, backRight, topRight, topLeft, {0, 0, 1});                     // back wall
    // The slope rises 1 over a length of 1, so its normal leans back equally: (0, 1, -1) is at
    // right angles to the slope's direction (0, 1, 1).
    AddQuad(mesh, lowRight, lowLeft, topLeft, topRight, Vec3{0, 1, -1}.Normalized());     // slope
    AddTriangle(mesh, lowRight, topRight, backRight);                                     // +X side
    AddTriangle(mesh, lowLeft, backLeft, topLeft);                                        // -X side
    return mesh;
}

// A flat arrow pointing along +Z, lying in the XZ plane: a shaft and a wide head, top and
// bottom faces with thin edges round them (the guidance arrow above the car).
Mesh MeshBuilder::Arrow() {
    Mesh mesh;
    // Half thickness, half widths of shaft and head, and the z where the two meet. The arrow is
    // 0.2 thick, 0.8 wide and runs from z = -0.5 to 0.5.
    const float t = 0.1f, shaft = 0.15f, head = 0.4f, neck = 0.05f;
    const Vec3 up = Vec3::Up(), down = -Vec3::Up();
    // Shaft, top then bottom.
    AddQuad(mesh, {-shaft, t, neck}, {shaft, t, neck}, {shaft, t, -0.5f}, {-shaft, t, -0.5f}, up);
    AddQuad(mesh, {-shaft, -t, -0.5f}, {shaft, -t, -0.5f}, {shaft, -t, neck}, {-shaft, -t, neck}, down);
    // Head, top then bottom.
    AddTriangle(mesh, {-head, t, neck}, {0, t, 0.5f}, {head, t, neck});
    AddTriangle(mesh, {head, -t, neck}, {0, -t, 0.5f}, {-head, -t, neck});
    // Edges: the tail, the shaft's sides and the head's slanted sides.
    AddQuad(mesh, {shaft, -t, -0.5f}, {-shaft, -t, -0.5f}, {-shaft, t, -0.5f}, {shaft, t, -0.5f}, {0, 0, -1});
    AddQuad(mesh, {shaft, -t, neck}, {shaft, -t, -0.5f}, {shaft, t, -0.5f}, {shaft, t, neck}, {1, 0, 0});
    AddQuad(mesh, {-shaft, -t, -0.5f}, {-shaft, -t, neck}, {-shaft, t, neck}, {-shaft, t, -0.5f}, {-1, 0, 0});
    // The edge runs from (0, 0.5) to (0.4, 0.05) in XZ, a step of (0.4, -0.45), so (0.45, 0.4) is
    // at right angles to it. Changing head or neck means changing this normal too.
    AddQuad(mesh, {0, -t, 0.5f}, {head, -t, neck}, {head, t, neck}, {0, t, 0.5f}, Vec3{0.45f, 0, 0.4f}.Normalized());
    AddQuad(mesh, {-head, -t, neck}, {0, -t, 0.5f}, {0, t, 0.5f}, {-head, t, neck}, Vec3{-0.45f, 0, 0.4f}.Normalized());
    return mesh;
}

Mesh MeshBuilder::Torus(int rings, int sides) {
    Mesh mesh;
    // The ring's centre line and the tube's radius: 0.375 + 0.125 = 0.5 keeps the outside within
    // the unit cube and leaves a hole of radius 0.25.
    const float major = 0.375f, minor = 0.125f;
    for (int r = 0; r <= rings; ++r) {
        float a = kTau * r / rings;
        Vec3 out{std::cos(a), 0, std::sin(a)};
        for (int s = 0; s <= sides; ++s) {
            float b = kTau * s / sides;
            Vec3 n = out * std::cos(b) + Vec3::Up() * std::sin(b);
            AddVertex(mesh, out * major + n * minor, n, static_cast<float>(r) / rings, static_cast<float>(s) / sides);
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            // The order is the reverse of Sphere's because a step along a row climbs the tube
            // here, while there it goes round the axis.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
        }
    return mesh;
}

Mesh MeshBuilder::Quad() {
    Mesh mesh;
    AddQuad(mesh, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    // Seen from the camera, +X is on the right: the texture reads left to right.
    for (auto& v : mesh.vertices) v.u = v.px + 0.5f;
    mesh.doubleSided = true;
    return mesh;
}

// Names must match exactly, and shapes with a resolution get their default one: "sphere" has 12
// rings and 24 segments.
bool MeshBuilder::ByName(std::string_view name, Mesh& out) {
    if (name == "box") out = Box();
    else if (name == "plane") out = Plane();
    else if (name == "disc") out = Disc();
    else if (name == "cylinder") out = Cylinder();
    else if (name == "sphere") out = Sphere();
    else if (name == "ramp") out = Ramp();
    else if (name == "torus") out = Torus();
    else if (name == "arrow") out = Arrow();
    else if (name == "quad") out = Quad();
    else return false;
    return true;
}

}  // namespace engine
