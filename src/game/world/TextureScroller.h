#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Scrolls a surface's main texture (water, a conveyor, clouds) along its horizontal axis. The
// offset is worked out from the game clock at every physics step, game time x scrollSpeed, never
// accumulated, so it cannot drift and a paused game holds it still. It changes the renderer's own
// material copy: other surfaces sharing the material stay put.
class TextureScroller final : public engine::Component {
    CC_COMPONENT(TextureScroller)
public:
    void Reflect(engine::FieldVisitor& v) override { v("scrollSpeed", scrollSpeed); }
    void Start() override;
    void FixedUpdate() override;

    float scrollSpeed = -0.2f;  // texture offset per second of game time
    engine::Ref<engine::MeshRenderer> meshRenderer;
};

}  // namespace game
