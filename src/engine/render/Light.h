#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Scene files store these as their numbers, so the values are fixed.
enum class LightType : int { Directional = 0, Point = 1, Spot = 2 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

// A light source for the renderer. Directional lights shine along the object's forward (+Z);
// point and spot lights reach `range` metres. Weak devices switch shadows off at run time.
class Light final : public Component {
    CC_COMPONENT(Light)
public:
    void Reflect(FieldVisitor& v) override {
        v("lightType", type);  // "type" names the component in scene files
        v("color", color);
        v("intensity", intensity);
        v("range", range);
        v("spotAngle", spotAngle);
        v("shadows", shadows);
    }

    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows mode) { shadows = mode; }
    bool CastsShadows() const { return shadows != LightShadows::None; }

    LightType type = LightType::Directional;
    Vec3 color = Vec3::One();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
