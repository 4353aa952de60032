#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace game {

// The city's drivable roads as a graph for the built-in driver: `nodes` are points on the road
// centre lines (crossings, bends, bridge ends), `links` join two nodes by their indices and are
// driven both ways. Cars keep to the right of a link's centre line.
class RoadGraph final : public engine::Component {
    CC_COMPONENT(RoadGraph)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("nodes", nodes);
        v("links", links);
        v("laneOffset", laneOffset);
    }

    std::vector<engine::Vec3> nodes;
    std::vector<engine::Vec2> links;  // (from, to) node indices
    float laneOffset = 2.5f;          // metres right of the centre line
};

}  // namespace game
