/*
 * Carries a press from its acceptance test to the method the scene file names. Press filters out
 * refused presses, lets CallBinding find the receiver and invoke it, then raises onClick whatever
 * the binding gave.
 */
#include "engine/ui/Button.h"

#include <string_view>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/MethodRegistry.h"
#include "engine/ui/ModalDialog.h"

namespace engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled() || ModalDialog::Blocks(*GetGameObject())) return false;
    bool called = CallBinding();
    // Raised even when the binding failed, so Press can return false although the listeners were
    // told.
    onClick.Raise();
    return called;
}

bool Button::IsHeld() const {
    return held_ && interactable && IsActiveAndEnabled() && !ModalDialog::Blocks(*GetGameObject());
}

bool Button::CallBinding() {
    const std::string path = GetGameObject()->Path();
    size_t dot = method.find('.');
    // The first dot splits the binding: in "Text.SetText" it is at 4. ".SetText" (dot at 0),
    // "Text." (dot + 1 equals the size, 5) and a string without a dot end here.
    if (method.empty() || dot == 0 || dot == std::string::npos || dot + 1 == method.size()) {
        DebugLog::Error("Button {}: binding \"{}\" is not of the form Type.Method", path, method);
        return false;
    }
    std::string_view typeName = std::string_view(method).substr(0, dot);
    GameObject* on = target ? target.Get() : GetGameObject();
    Component* receiver = nullptr;
    for (const auto& c : on->Components())
        if (!c->IsDestroyed() && typeName == c->TypeName()) {
            receiver = c.get();
            break;
        }
    if (!receiver) {
        DebugLog::Error("Button {}: binding {} has no {} component on {}", path, method, typeName, on->Path());
        return false;
    }
    std::string error;
    if (!MethodRegistry::Invoke(*receiver, method, argument, error)) {
        DebugLog::Error("Button {}: binding {} on {} failed: {}", path, method, on->Path(), error);
        return false;
    }
    return true;
}

}  // namespace engine
