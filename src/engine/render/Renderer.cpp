#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/VisibilityListener.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Whether a component's class listens for visibility, answered once per class: the listeners
// are looked for again whenever the scene's structure changes, on every component of every
// renderer's object, and the runtime's cast walks the class hierarchy each time.
bool ListensForVisibility(Component& component) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, listens] : known)
        if (seen == type) return listens;
    const bool listens = dynamic_cast<VisibilityListener*>(&component) != nullptr;
    known.emplace_back(type, listens);
    return listens;
}
}  // namespace

void Renderer::OnEnable() { GetScene()->System<VisibilitySystem>().Add(*this); }

void Renderer::OnDisable() {
    Unregister();
    SetVisible(false);
}

void Renderer::OnDestroy() { Unregister(); }

void Renderer::Unregister() {
    if (slot_ == kNoSlot) return;
    if (auto* visibility = GetScene()->FindSystem<VisibilitySystem>()) visibility->Remove(*this);
    slot_ = kNoSlot;
}

Vec3 Renderer::BoundsCenter() const { return GetTransform().Position(); }

float Renderer::BoundsRadius() const {
    if (boundsRadius > 0) return boundsRadius;
    Vec3 s = GetTransform().LossyScale();
    return 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * std::sqrt(3.0f);
}

bool Renderer::IsVisible() const {
    if (!stale_) return visible_;
    if (!IsActiveAndEnabled()) return false;
    const auto* visibility = GetScene()->FindSystem<VisibilitySystem>();
    return visibility && visibility->InAnyView(*this);
}

bool Renderer::Listened() {
    const uint64_t epoch = GetScene()->StructureEpoch();
    if (epoch == listenedAt_) return listened_;
    listenedAt_ = epoch;
    listened_ = false;
    for (const auto& c : GetGameObject()->Components())
        if (c->Enabled() && !c->IsDestroyed() && ListensForVisibility(*c)) listened_ = true;
    return listened_;
}

bool Renderer::SetVisible(bool visible) {
    stale_ = false;
    if (visible_ == visible) return false;
    visible_ = visible;
    GameObject* object = GetGameObject();
    // Index loop: a handler may add components to the object.
    for (size_t i = 0; object && i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (!c->Enabled() || c->IsDestroyed()) continue;
        auto* listener = dynamic_cast<VisibilityListener*>(c);
        if (!listener) continue;
        visible ? listener->OnBecameVisible() : listener->OnBecameInvisible();
        if (visible_ != visible) break;  // a handler disabled us: that call has told the rest
    }
    return true;
}

}  // namespace engine
