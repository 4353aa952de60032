#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class HudController;

// A ring of a stunt course. Driving through it chimes, hides the ring (mesh, collider and its
// first child) and counts it on the HUD's ring counter. The ring that brings the count to the
// level's total exactly completes the level 3 s of game time later; with a total of 0, or for
// rings taken after the total, nothing completes. The object stays active for that delay.
class RingPickup : public engine::Component {
    CC_COMPONENT(RingPickup)
public:
    static constexpr double kCompleteDelay = 3;  // game seconds

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine LevelComplete();

    engine::Ref<HudController> hud;

private:
    void Chime();
    void Hide();
    // Counts the ring; true when it is the one that reaches the total.
    bool Count();
};

}  // namespace game
