#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class HudController;

// A coin on the track. When the player's vehicle drives through it the coin chimes, flies off
// ("fly" clip of its Animation), can no longer be taken and counts on the HUD's coin counter; a
// second later its mesh (on its first child) vanishes. Coins never complete a level. The object
// stays active, so the pickup runs to its end.
class CoinPickup : public engine::Component {
    CC_COMPONENT(CoinPickup)
public:
    static constexpr double kVanishDelay = 1;  // game seconds: the length of the flight

    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine Collect();

    engine::Ref<HudController> hud;

private:
    void Chime();
    void Fly();
    void StopTaking();
    void Count();
    void Vanish();
    engine::GameObject* Body() const;  // the first child: inner collider and visible mesh
};

}  // namespace game
