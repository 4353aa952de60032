/*
 * Scrolls a texture sideways by setting its offset from the clock at each physics step, using the
 * renderer that Start looks up once.
 */
#include "game/world/TextureOffSet.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void TextureOffSet::Start() {
    rend.Reset(GetComponent<engine::MeshRenderer>());
    if (!rend)
        engine::DebugLog::Error("TextureOffSet on {}: no MeshRenderer to scroll", GetGameObject()->Path());
}

void TextureOffSet::FixedUpdate() {
    engine::MeshRenderer* renderer = rend.Get();
    // Start has already logged the missing renderer, so this returns quietly instead of logging
    // every step.
    if (!renderer) return;
    // The main texture's offset, what shaders call "_MainTex".
    const float offset = static_cast<float>(engine::Time::Now() * scrollSpeed);
    renderer->GetMaterial().mainTextureOffset = {offset, 0};
}

}  // namespace game
