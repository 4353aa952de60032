#pragma once
#include "engine/object/Component.h"
#include "engine/render/VisibilityListener.h"

namespace game {

// The destination marker. It tells the vehicle manager, through VehicleDelegates.DestinationVisible,
// whether any camera sees its sprite: once when it starts, then on every change, so that the
// direction arrow shows only while the destination is out of view.
class DestinationMarker final : public engine::Component, public engine::VisibilityListener {
    CC_COMPONENT(DestinationMarker)
public:
    void Start() override;
    void OnBecameVisible() override { Report(true); }
    void OnBecameInvisible() override { Report(false); }

private:
    void Report(bool visible);
};

}  // namespace game
