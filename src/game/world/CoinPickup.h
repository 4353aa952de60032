#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class HudController;

// A coin on the track. When the player's vehicle drives through it the coin chimes, flies off
// ("fly" clip of its Animation) to the HUD's coin counter, shrinking on the way, can no longer be
// taken and counts on that counter; a second later, its flight over, its mesh (on its first
// child) vanishes. Coins never complete a level. The object
// stays active, so the pickup runs to its end.
class CoinPickup : public engine::Component {
    CC_COMPONENT(CoinPickup)
public:
    static constexpr double kVanishDelay = 1;     // game seconds from the pick-up
    static constexpr double kFlightSeconds = 0.8;  // then it rests on the counter until it vanishes
    static constexpr float kFlightDepth = 3;   // metres in front of the camera the flight ends
    static constexpr float kEndScale = 0.3f;   // of the coin's own size, at the counter

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine Collect();
    engine::Routine FlyToCounter();

    engine::Ref<HudController> hud;

private:
    void Chime();
    void Fly();
    void StopTaking();
    void Count();
    void Vanish();
    bool CounterPoint(engine::Vec3& out) const;
    engine::GameObject* Body() const;  // the first child: inner collider and visible mesh
};

}  // namespace game
