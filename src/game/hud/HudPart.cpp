/*
 * Resolves a HUD piece's scene objects, with Need as the place that reports an unset field, so
 * SetShown and Part get null back and skip their work without logging it again.
 */
#include "game/hud/HudPart.h"

#include "engine/log/DebugLog.h"
#include "engine/object/Component.h"

namespace game {

engine::GameObject* HudPart::Need(const engine::Ref<engine::GameObject>& ref, const char* field) const {
    engine::GameObject* object = ref.Get();
    if (!object) engine::DebugLog::Error("HudController: no {} set on {}", field, OwnerPath());
    return object;
}

void HudPart::SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const {
    if (engine::GameObject* object = Need(ref, field)) object->SetActive(shown);
}

// Goes round Need on purpose of its result: an unset object simply counts as hidden and logs no
// error.
bool HudPart::IsShown(const engine::Ref<engine::GameObject>& ref) const {
    const engine::GameObject* object = ref.Get();
    return object && object->ActiveSelf();
}

engine::GameObject* HudPart::Part(const engine::Ref<engine::GameObject>& ref, const char* field,
                                  std::string_view name) const {
    engine::GameObject* object = Need(ref, field);
    if (!object) return nullptr;
    engine::GameObject* part = object->Find(name);
    // Null from here has two causes, each with its own error line: the field is unset, or its
    // object has no such part.
    if (!part) engine::DebugLog::Error("HudController: {} {} has no part named {}", field, object->Path(), name);
    return part;
}

std::string HudPart::OwnerPath() const { return owner_.GetGameObject()->Path(); }

// PartComponent ends here both when the part is absent and when it lacks the component, so the
// message covers either case.
void HudPart::ReportMissingComponent(const char* field, const engine::GameObject& object, std::string_view name,
                                     std::string_view type) const {
    engine::DebugLog::Error("HudController: {} {} has no {} named {}", field, object.Path(), type, name);
}

}  // namespace game
