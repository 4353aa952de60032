#pragma once
#include "engine/object/Component.h"

namespace engine {

// Marks a screen or dialog whose buttons the keys and a game controller move through. The
// front-most active scope is the one in charge; buttons of a scope nested inside it belong to
// that inner scope. Without moveFocus only its default and cancel buttons answer keys, and
// the arrows are left alone (they steer the car under the driving controls).
class FocusScope final : public Component {
    CC_COMPONENT(FocusScope)
public:
    void Reflect(FieldVisitor& v) override { v("moveFocus", moveFocus); }

    bool moveFocus = true;
};

}  // namespace engine
