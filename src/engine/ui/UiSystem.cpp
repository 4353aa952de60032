#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/UiOverlays.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTreeDrawer.h"

namespace engine {

float UiSystem::OverlayUnit(int width, int height, float dpi) {
    float bySize = std::min(width / 1280.0f, height / 720.0f);
    return std::max({bySize, dpi / 320.0f, 0.25f});
}

void UiSystem::HandleTouches(Scene* scene, int width, int height, float dpi, const std::vector<Touch>& touches) {
    // The overlays draw while they take touches: one ImGui frame spans this call and Draw().
    context_.BeginFrame(width, height, 0);
    inFrame_ = true;
    unit_ = OverlayUnit(width, height, dpi);
    UiPainter painter(context_, context_.Foreground(), {static_cast<float>(width), static_cast<float>(height)}, unit_, touches);
    UiOverlays::DrawAll(painter);
    if (!scene || painter.Captured()) {
        events_.ReleaseAll();
        return;
    }
    tree_.Collect(*scene);
    events_.Process(tree_, touches);
}

ImDrawData* UiSystem::Draw(Scene* scene, int width, int height, float deltaSeconds) {
    if (!inFrame_) context_.BeginFrame(width, height, deltaSeconds);
    inFrame_ = false;
    if (scene) {
        tree_.Collect(*scene);  // again: the frame may have shown, hidden or moved elements
        UiTreeDrawer::Draw(tree_, context_, context_.Background(), static_cast<float>(height));
    }
    return context_.EndFrame();
}

}  // namespace engine
