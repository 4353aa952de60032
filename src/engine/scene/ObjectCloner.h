#pragma once
#include <optional>

#include "engine/math/Pose.h"

namespace engine {

class GameObject;

// Deep copy of an object subtree through the components' reflected fields.
class ObjectCloner {
public:
    static GameObject* Clone(const GameObject& original, GameObject* parent, std::optional<Pose> worldPose = {});
};

}  // namespace engine
