#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

VisibilitySystem::VisibilitySystem(Scene& scene) : scene_(scene) {
    renderers_.reserve(512);
    listened_.reserve(64);
    cameras_.reserve(8);
    frustums_.reserve(8);
}

void VisibilitySystem::Add(Renderer& renderer) {
    if (renderer.slot_ != Renderer::kNoSlot) return;
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
    listenedKnown_ = false;
}

void VisibilitySystem::Remove(Renderer& renderer) {
    size_t slot = renderer.slot_;
    if (slot >= renderers_.size() || renderers_[slot] != &renderer) return;
    renderer.slot_ = Renderer::kNoSlot;
    listenedKnown_ = false;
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
    if (!listenedKnown_ || listenedAt_ != scene_.StructureEpoch()) FindListened();
    passing_ = true;
    // Index loop: handlers may enable renderers (tested from the next frame) or disable some.
    const size_t count = listened_.size();
    for (size_t i = 0; i < count; ++i) {
        Renderer* renderer = listened_[i];
        if (renderer->slot_ == Renderer::kNoSlot || !renderer->IsActiveAndEnabled()) continue;
        // A listener that joins a renderer hears of the next change, not of the state it found.
        if (renderer->stale_) renderer->visible_ = InAnyView(*renderer), renderer->stale_ = false;
        else renderer->SetVisible(InAnyView(*renderer));
    }
    passing_ = false;
    if (holes_) Compact();
}

// Who listens changes only with the scene's structure, or when a renderer comes or goes: the
// list of renderers to test is kept until then, so a frame walks those alone. The rest are
// marked stale, to be tested when asked.
void VisibilitySystem::FindListened() {
    listened_.clear();
    for (Renderer* renderer : renderers_) {
        if (!renderer) continue;
        if (renderer->Listened()) listened_.push_back(renderer);
        else renderer->stale_ = true;
    }
    listenedAt_ = scene_.StructureEpoch();
    listenedKnown_ = true;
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
