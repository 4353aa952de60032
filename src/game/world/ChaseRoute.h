#pragma once
#include "engine/object/Component.h"

namespace game {

// On a chase level's route object (a free child of the level, named "ChaseRoute"), whose
// children are the waypoints the chase vehicle drives through, the first at the chase start.
// It says how that level's chase vehicle drives them: the ChaseDriver on the vehicle reads it
// when the vehicle is placed.
class ChaseRoute : public engine::Component {
    CC_COMPONENT(ChaseRoute)
public:
    static constexpr const char* kObjectName = "ChaseRoute";

    void Reflect(engine::FieldVisitor& v) override {
        v("speedKmh", speedKmh);
        v("loop", loop);
        v("keepGap", keepGap);
        v("stunSeconds", stunSeconds);
    }

    float speedKmh = 30;
    bool loop = false;       // a closed loop, driven round and round; otherwise it stops at the end
    float keepGap = 0;       // metres: waits while the player's vehicle is this close ahead; 0 never waits
    float stunSeconds = 0;   // game seconds it stands after each hit on the player's vehicle; 0 not at all
};

}  // namespace game
