#pragma once
#include <string>

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"  // Ref<GameObject> reflection needs the full type
#include "engine/object/Ref.h"

namespace engine {

// A pressable UI element with one binding from the scene file: `method` ("Type.Method") is
// called on the first component of that type on `target` (this object when target is empty),
// with `argument` as its text argument. Code can listen to onClick as well.
class Button final : public Component {
    CC_COMPONENT(Button)
public:
    void Reflect(FieldVisitor& v) override {
        v("interactable", interactable);
        v("target", target);
        v("method", method);
        v("argument", argument);
    }

    // Refused (false, quietly) unless the button is active, enabled and interactable, and no
    // modal dialog it is not part of is on top. A binding
    // that cannot be called logs one error line naming this button and the binding, and gives
    // false; the listeners of onClick still hear a press that the button accepted.
    bool Press();
    // Whether a finger (or the mouse) rests on the button now: the HUD's pedals and steering
    // buttons act for as long as they are held. The UI's touch handling sets it every frame;
    // an inactive, disabled or non-interactable button is never held.
    bool IsHeld() const;
    void SetHeld(bool held) { held_ = held; }

    bool interactable = true;
    Ref<GameObject> target;
    std::string method;    // "Type.Method"
    std::string argument;

    Event<> onClick{this, "Button.onClick"};

private:
    bool CallBinding();

    bool held_ = false;
};

}  // namespace engine
