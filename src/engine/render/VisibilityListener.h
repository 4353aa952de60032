#pragma once

namespace engine {

// What a component inherits, beside Component, to hear whether a renderer on its object is on
// screen. Only renderers with a listener on their object are tested each frame; the scenery,
// which nobody asks, costs nothing.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace engine
