#pragma once
#include "engine/object/Component.h"

namespace game {

// A scene control that shows the HUD's coins-taken and rings-passed counters when the level
// starts, for scenes whose levels all carry the HUD's totals (the stunt courses): it raises
// GameDelegates.ShowCoinsCollectedBar and ShowRingsCollectedBar, which nothing else raises.
class CollectedBarsAtStart final : public engine::Component {
    CC_COMPONENT(CollectedBarsAtStart)
public:
    void Reflect(engine::FieldVisitor& v) override {
        v("coins", coins);
        v("rings", rings);
    }
    void Start() override;

    bool coins = true;
    bool rings = true;
};

}  // namespace game
