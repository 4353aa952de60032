#pragma once
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Component;
}

namespace game {

// What every piece of the HUD shares: reaching its scene parts by field and by child name, with
// one error line naming the field (and the part) when one is missing, so an operation that
// cannot act does nothing.
class HudPart {
public:
    explicit HudPart(const engine::Component& owner) : owner_(owner) {}

protected:
    engine::GameObject* Need(const engine::Ref<engine::GameObject>& ref, const char* field) const;
    void SetShown(const engine::Ref<engine::GameObject>& ref, const char* field, bool shown) const;
    bool IsShown(const engine::Ref<engine::GameObject>& ref) const;
    // The part called `name` below the object of `field` (a path of names joined by '/').
    engine::GameObject* Part(const engine::Ref<engine::GameObject>& ref, const char* field, std::string_view name) const;
    template <class T>
    T* PartComponent(const engine::Ref<engine::GameObject>& ref, const char* field, std::string_view name) const;
    std::string OwnerPath() const;

private:
    void ReportMissingComponent(const char* field, const engine::GameObject& object, std::string_view name,
                                std::string_view type) const;

    const engine::Component& owner_;
};

template <class T>
T* HudPart::PartComponent(const engine::Ref<engine::GameObject>& ref, const char* field, std::string_view name) const {
    engine::GameObject* object = Need(ref, field);
    if (!object) return nullptr;
    engine::GameObject* part = object->Find(name);
    T* component = part ? part->GetComponent<T>() : nullptr;
    if (!component) ReportMissingComponent(field, *object, name, T::kTypeName);
    return component;
}

}  // namespace game
