#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace platform {

// The HUD's map: sits on the map camera object and, every LateUpdate, places that object
// `height` metres above its target, looking straight down. With followRotation the target's
// heading points up the map; otherwise north (world forward) does. A renderer draws the view
// into the render target named `renderTexture`, showing ViewRadius() metres around the centre.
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

    engine::Ref<engine::GameObject> target;
    float zoom = 1;
    float height = 80;        // metres above the target
    float viewRadius = 60;    // metres shown from the centre to the edge at zoom 1
    std::string renderTexture = "MiniMap";
    bool followRotation = true;

private:
    void RestoreZoom();
};

}  // namespace platform
