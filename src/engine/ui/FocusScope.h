#pragma once
#include "engine/object/Component.h"

namespace engine {

// Marks a screen or dialog whose buttons the keys and a game controller move through. The
// front-most active scope is the one in charge; buttons of a scope nested inside it belong to
// that inner scope.
class FocusScope final : public Component {
    CC_COMPONENT(FocusScope)
};

}  // namespace engine
