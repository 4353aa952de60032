#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "support/EngineTest.h"

using engine::Light;
using engine::LightShadows;

namespace {

class LightTest : public support::EngineTest {};

// "type" is the component's own key in a scene file, so the light's kind goes by "lightType".
TEST_F(LightTest, LoadsFromTheSceneFileAndSwitchesShadowsOff) {
    auto& scene = LoadScene("Sun", R"({"name": "Sun", "objects": [{"name": "Sun", "components": [
        {"type": "Light", "lightType": 0, "color": [1, 0.9, 0.8], "intensity": 1.2, "shadows": 2}]}]})");
    auto* sun = scene.FindFirstActive<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, engine::LightType::Directional);
    EXPECT_EQ(sun->Shadows(), LightShadows::Soft);
    sun->SetShadows(LightShadows::None);
    EXPECT_EQ(sun->Shadows(), LightShadows::None);
    EXPECT_FALSE(sun->CastsShadows());
}

}  // namespace
