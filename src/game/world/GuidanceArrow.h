#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class DestinationMarker;

// The guidance arrow in front of the camera turns, about the vertical, towards the destination
// marker in play, the nearest active one when several are (the vehicle manager shows the arrow
// only while that marker is out of sight). The marker is looked up again only once it is gone.
class GuidanceArrow final : public engine::Component {
    CC_COMPONENT(GuidanceArrow)
public:
    void Awake() override { markers_.reserve(8); }
    void LateUpdate() override;

private:
    DestinationMarker* Target();

    engine::Ref<DestinationMarker> target_;
    std::vector<DestinationMarker*> markers_;
};

}  // namespace game
