#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class GameObject;
class Rigidbody;
class Scene;

// Smooth motion between physics steps: after every step it keeps each rigid body's pose from
// before and after the step, and the renderer draws the body at the pose in between given by
// the engine's step fraction. A body a script moved since the step is drawn where it is.
// Bodies live on root-level or shallow objects; their children follow the drawn pose.
class InterpolationSystem final : public SceneSystem {
public:
    explicit InterpolationSystem(Scene& scene);

    void OnFixedStep() override;
    // The pose to draw `object` at, when it is a tracked body that has not been moved since
    // the last step; false otherwise.
    bool DrawnPose(const GameObject& object, float fraction, Pose& out) const;
    size_t TrackedCount() const { return bodies_.size(); }

private:
    struct Track {
        Pose previous;
        Pose current;
        uint64_t version = 0;
        int64_t step = 0;
    };

    Scene& scene_;
    std::vector<Rigidbody*> found_;
    std::unordered_map<const GameObject*, Track> bodies_;
    int64_t step_ = 0;
};

}  // namespace engine
