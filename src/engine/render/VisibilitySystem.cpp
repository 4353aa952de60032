#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

VisibilitySystem::VisibilitySystem(Scene&) {
    renderers_.reserve(512);
    cameras_.reserve(8);
    frustums_.reserve(8);
}

void VisibilitySystem::Add(Renderer& renderer) {
    if (renderer.slot_ != Renderer::kNoSlot) return;
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void VisibilitySystem::Remove(Renderer& renderer) {
    size_t slot = renderer.slot_;
    if (slot >= renderers_.size() || renderers_[slot] != &renderer) return;
    renderer.slot_ = Renderer::kNoSlot;
    if (passing_) {
        // Keep the others in place while the pass walks the list.
        renderers_[slot] = nullptr;
        ++holes_;
        return;
    }
    renderers_[slot] = renderers_.back();
    renderers_[slot]->slot_ = slot;
    renderers_.pop_back();
}

void VisibilitySystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void VisibilitySystem::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }

void VisibilitySystem::OnLateFrame() {
    frustums_.clear();
    // Visible means on screen: a camera drawing into a texture (the minimap) does not count.
    for (const Camera* camera : cameras_)
        if (camera->targetTexture.empty()) frustums_.push_back(camera->ViewFrustum());
    passing_ = true;
    // Index loop: handlers may enable renderers (appended, tested next frame) or disable some.
    const size_t count = renderers_.size();
    for (size_t i = 0; i < count; ++i) {
        Renderer* renderer = renderers_[i];
        if (!renderer) continue;
        if (!renderer->Listened()) {  // first: cheaper than asking whether it is active
            renderer->stale_ = true;
            continue;
        }
        if (!renderer->IsActiveAndEnabled()) continue;
        // A listener that joins a renderer hears of the next change, not of the state it found.
        if (renderer->stale_) renderer->visible_ = InAnyView(*renderer), renderer->stale_ = false;
        else renderer->SetVisible(InAnyView(*renderer));
    }
    passing_ = false;
    if (holes_) Compact();
}

bool VisibilitySystem::InAnyView(const Renderer& renderer) const {
    Vec3 center = renderer.BoundsCenter();
    float radius = renderer.BoundsRadius();
    for (const Frustum& frustum : frustums_)
        if (frustum.ContainsSphere(center, radius)) return true;
    return false;
}

void VisibilitySystem::Compact() {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = i;
    holes_ = 0;
}

}  // namespace engine
