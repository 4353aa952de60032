#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace platform {

// The HUD's map: sits on the map camera object and, every LateUpdate, places that object
// `height` metres above its target, looking straight down. With followRotation the target's
// heading points up the map; otherwise north (world forward) does. The camera beside it draws
// the view into the render target named `renderTexture`, to scale (orthographic), showing
// ViewRadius() metres from the centre to each edge, so that marks drawn over the picture at
// View().Point() sit on what they mark.
//
// The zoom is the player's: ZoomIn/ZoomOut save it in the settings store under kZoomKey, and
// every map restores it when it wakes, over the scene's value.
class MiniMap final : public engine::Component {
    CC_COMPONENT(MiniMap)
public:
    static constexpr const char* kZoomKey = "MiniMap.Zoom";
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 4.0f;
    static constexpr float kZoomStep = 1.25f;  // factor per button press

    // The map's frame on the ground: where a world point shows on the picture.
    struct View {
        engine::Vec3 centre, up, right;  // up and right: unit, level
        float radius = 1;                // metres from the centre to an edge
        // Fractions across the picture, (0.5, 0.5) at its centre, x to the right, y up; a point
        // off the picture lies outside 0..1.
        engine::Vec2 Point(const engine::Vec3& world) const;
        // Degrees clockwise from the picture's up to the level direction `direction`.
        float Bearing(const engine::Vec3& direction) const;
    };

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    // Follows `object` from now on; null stops following, and the map holds its place.
    void SetTarget(engine::GameObject* object) { target.Reset(object); }
    const engine::Ref<engine::GameObject>& Target() const { return target; }

    void ZoomIn() { SetZoom(zoom * kZoomStep); }
    void ZoomOut() { SetZoom(zoom / kZoomStep); }
    // Clamped to kMinZoom..kMaxZoom and saved.
    void SetZoom(float value);
    float ViewRadius() const { return viewRadius / zoom; }
    // The frame the map shows this frame: around its target as LateUpdate will place it, else
    // where it stands.
    View CurrentView() const;

    engine::Ref<engine::GameObject> target;
    float zoom = 1;
    float height = 80;        // metres above the target
    float viewRadius = 60;    // metres shown from the centre to the edge at zoom 1
    std::string renderTexture = "MiniMap";
    bool followRotation = true;

private:
    void RestoreZoom();
    void FitCamera();
};

}  // namespace platform
