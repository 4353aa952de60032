#pragma once
#include "engine/object/Component.h"

namespace engine {

// What a button means to the keys of its focus scope: the default button is pressed by
// Enter, Space or a controller's A when nothing has the focus; the cancel button by Escape
// or B (which then reaches no back-key handler).
class ButtonRole final : public Component {
    CC_COMPONENT(ButtonRole)
public:
    void Reflect(FieldVisitor& v) override {
        v("isDefault", isDefault);
        v("isCancel", isCancel);
    }

    bool isDefault = false;
    bool isCancel = false;
};

}  // namespace engine
