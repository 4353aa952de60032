#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace game {

// The line the built-in driver takes through a stunt course: `points` in driving order from the
// start to past the finish, and the speed to hold on the way to each point (km/h; the last
// speed holds for points beyond the list). Lives on a free child of the stunt level's object.
class RacingLine final : public engine::Component {
    CC_COMPONENT(RacingLine)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("points", points);
        v("speeds", speeds);
    }

    std::vector<engine::Vec3> points;
    std::vector<float> speeds;
};

}  // namespace game
