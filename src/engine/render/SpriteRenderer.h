#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite image facing the camera, tinted by color and alpha, optionally mirrored.
class SpriteRenderer final : public Renderer {
    CC_COMPONENT(SpriteRenderer)
public:
    void Reflect(FieldVisitor& v) override {
        Renderer::Reflect(v);
        v("sprite", sprite);
        v("color", color);
        v("alpha", alpha);
        v("flipX", flipX);
        v("flipY", flipY);
    }

    std::string sprite;
    Vec3 color = Vec3::One();
    float alpha = 1;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
