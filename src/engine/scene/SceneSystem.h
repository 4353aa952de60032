#pragma once

namespace engine {

// A per-scene service that components register with (physics, visibility): the scene drives it
// at fixed points of the frame and destroys it with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnFixedStep() {}    // after every component's FixedUpdate
    virtual void OnLateFrame() {}    // after LateUpdate
};

}  // namespace engine
