#pragma once
#include "engine/object/Component.h"

namespace game {

// A marker the level designers place on objective objects; no script looks for it.
class ObjectivesModel : public engine::Component {
    CC_COMPONENT(ObjectivesModel)
};

}  // namespace game
