/*
 * Derives a horizontal texture offset from elapsed game time at each physics step, on the renderer
 * found in Start.
 */
#include "game/world/TextureScroller.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void TextureScroller::Start() {
    meshRenderer.Reset(GetComponent<engine::MeshRenderer>());
    if (!meshRenderer)
        engine::DebugLog::Error("TextureScroller on {}: no MeshRenderer to scroll", GetGameObject()->Path());
}

void TextureScroller::FixedUpdate() {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    // The main texture's offset, what shaders call "_MainTex".
    const float offset = static_cast<float>(engine::Time::Now() * scrollSpeed);
    // At the default speed of -0.2, ten seconds of game time give an offset of -2; the vertical
    // offset is reset to 0 each time.
    renderer->GetMaterial().mainTextureOffset = {offset, 0};
}

}  // namespace game
