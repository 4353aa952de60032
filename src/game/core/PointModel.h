#pragma once
#include "engine/object/Component.h"

namespace game {

// A pick-up point: the countdown for delivering its customer. Its presence is also what makes a
// parking spot a pick-up rather than a drop-off.
class PointModel : public engine::Component {
    CC_COMPONENT(PointModel)
public:
    void Reflect(engine::FieldVisitor& v) override { v("numSec", numSec); }

    float numSec = 1;
};

}  // namespace game
