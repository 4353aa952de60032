#pragma once
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The procedural shapes scenes name in MeshRenderer::mesh. Each fits the unit cube around the
// object's origin, so the object's scale is its size in metres:
//   box       1 x 1 x 1
//   plane     1 x 1 in XZ, facing up (both sides drawn)
//   disc      diameter 1 in XZ, facing up (both sides drawn)
//   cylinder  diameter 1 along Y, height 1, capped
//   sphere    diameter 1
//   ramp      a wedge on the unit footprint, rising from nothing at -Z to 1 m at +Z
//   torus     a ring around Y, 1 across, its tube 0.25 thick (the stunt rings)
//   quad      1 x 1 in XY facing -Z, towards a camera that looks along +Z (sprites)
class MeshBuilder {
public:
    static Mesh Box();
    static Mesh Plane();
    static Mesh Disc(int segments = 32);
    static Mesh Cylinder(int segments = 24);
    static Mesh Sphere(int rings = 12, int segments = 24);
    static Mesh Ramp();
    static Mesh Arrow();
    static Mesh Torus(int rings = 32, int sides = 12);
    static Mesh Quad();
    // A primitive by its scene name; false for an unknown name (`out` untouched).
    static bool ByName(std::string_view name, Mesh& out);
};

}  // namespace engine
