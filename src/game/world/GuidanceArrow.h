#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class DestinationMarker;

// The guidance arrow in front of the camera turns, about the vertical, towards the destination
// marker in play, the nearest active one when several are (the vehicle manager shows the arrow
// only while that marker is out of sight). The marker is looked up again only once it is gone,
// and then only when the scene has changed since the last look: a marker can only come into
// play by something being added, activated or enabled.
class GuidanceArrow final : public engine::Component {
    CC_COMPONENT(GuidanceArrow)
public:
    void Awake() override { markers_.reserve(8); }
    void LateUpdate() override;

private:
    DestinationMarker* Target();

    engine::Ref<DestinationMarker> target_;
    std::vector<DestinationMarker*> markers_;
    uint64_t searchedAt_ = 0;  // the scene's structure epoch of the last fruitless search
};

}  // namespace game
