#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/render/Frustum.h"

namespace engine {

// A view of the scene. It looks along +Z of its object with +Y up; the field of view is
// vertical, in degrees. Cameras with a target texture (the minimap) draw into that render
// target instead of the screen, and count for renderer visibility like any other.
class Camera final : public Component {
    CC_COMPONENT(Camera)
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    void Reflect(FieldVisitor& v) override {
        v("fieldOfView", fieldOfView);
        v("nearClip", nearClip);
        v("farClip", farClip);
        v("depth", depth);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("targetTexture", targetTexture);
        v("clearColor", clearColor);
        v("sky", sky);
    }
    void OnEnable() override;
    void OnDisable() override;

    // The first active, enabled camera tagged "MainCamera" in scene order, else the first active
    // enabled camera; null when the scene has none.
    static Camera* Main(Scene& scene);
    // The camera whose picture the player sees: of the active, enabled cameras that draw to the
    // screen (not into a render target), the one of highest depth, the first in scene order
    // among equals; null when none. The audio listener sits there, whatever the scene order.
    static Camera* ScreenView(Scene& scene);

    // Width over height of the screen (render targets will report their own size).
    float Aspect() const;
    Frustum ViewFrustum() const;
    bool IsPointVisible(const Vec3& world) const;
    bool IsSphereVisible(const Vec3& center, float radius) const;
    // x, y from 0 (left, bottom) to 1 (right, top) across the view; z is the distance in front
    // of the camera (negative behind it).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Its inverse: the world point at viewport x, y and distance z in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;             // draw order: higher draws later, on top
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    std::string targetTexture;   // render target name; empty = the screen
    Vec3 clearColor{0.19f, 0.30f, 0.47f};
    // A sky behind the scene instead of the flat clear colour: that colour at the horizon (where
    // the fog meets it), deepening overhead, with the sun where the light comes from.
    bool sky = false;
};

}  // namespace engine
