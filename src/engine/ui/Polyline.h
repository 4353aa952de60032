#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// A line through points of its element's rectangle, or a filled shape: lines drawn over a
// picture (a route on the map) and small marks (an arrow). Points are fractions of the
// rectangle, (0, 0) at its lower left and (1, 1) at its upper right, turned by `rotation`
// degrees clockwise about its centre; whatever leaves the rectangle is cut off at its edge. A
// filled shape is a fan of triangles from the first point, so it may be any shape every point
// of which that first point sees (a chevron from its tip), with an optional edge round it.
//
// Scripts that move the points every frame keep the vector's capacity: clearing and refilling
// it allocates nothing once it has grown.
class Polyline final : public Component {
    CC_COMPONENT(Polyline)
public:
    void Reflect(FieldVisitor& v) override {
        v("points", points);
        v("color", color);
        v("alpha", alpha);
        v("width", width);
        v("closed", closed);
        v("filled", filled);
        v("rotation", rotation);
        v("outline", outline);
        v("outlineColor", outlineColor);
    }

    std::vector<Vec2> points;
    Vec3 color = Vec3::One();
    float alpha = 1;
    float width = 2;  // canvas units
    bool closed = false;
    bool filled = false;
    float rotation = 0;  // degrees, clockwise
    float outline = 0;   // canvas units of edge round a filled shape; 0 for none
    Vec3 outlineColor{0.1f, 0.1f, 0.12f};
};

}  // namespace engine
