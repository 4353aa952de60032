#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/world/TrafficCarController.h"

namespace engine {
class Collider;
}

namespace game {

// Holds a traffic car while another traffic car (tag "Traffic") is inside its trigger volume, and
// shows the car's first child, its indicator, while anything is inside. A traffic car leaving
// restarts the car and leaves the indicator as it is; any other collider leaving hides it.
class CharacterManagerController final : public engine::Component {
    CC_COMPONENT(CharacterManagerController)
public:
    static constexpr const char* kTrafficTag = "Traffic";

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    engine::Ref<TrafficCarController> trafficController;

private:
    void ShowIndicator(bool shown);
    TrafficCarController* Controller();
};

}  // namespace game
