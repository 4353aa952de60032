/*
 * Makes the UI component types known to the component registry and binds the setters that can be
 * called by name. Button::CallBinding reaches such setters through MethodRegistry::Invoke.
 */
#include "engine/app/EngineComponents.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalDialog.h"
#include "engine/ui/ButtonRole.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Polyline>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<ModalDialog>();
    ComponentRegistry::Register<ButtonRole>();
    ComponentRegistry::Register<FocusScope>();
    // The two names correspond to the halves of a button's binding, as in "Text.SetText"; renaming
    // one here affects scene files that use it.
    MethodRegistry::Bind<&Text::SetText>("Text", "SetText");
    // SetFillAmount limits its value to 0..1, while SetAlpha stores what it is given.
    MethodRegistry::Bind<&Image::SetFillAmount>("Image", "SetFillAmount");
    MethodRegistry::Bind<&Image::SetAlpha>("Image", "SetAlpha");
}

}  // namespace engine
