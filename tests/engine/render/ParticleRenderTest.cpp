// Particles on a real GL context: a burst in front of the camera glows in its colour there,
// added to what is behind it, in one draw call.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/OffscreenRenderTest.h"

namespace {

class ParticleRenderTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        OpenScene("Sparks", R"({"name": "Sparks", "objects": [
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0.2]}]},
          {"name": "Sparks", "position": [0, 0, 10], "components": [
            {"type": "ParticleSystem", "burstCount": 1, "lifetime": 50, "speed": 0, "spread": 1, "gravity": 0,
             "startSize": 3, "endSize": 3, "startColor": [1, 0.3, 0.1], "endColor": [1, 0.3, 0.1]}]}
        ]})");
    }
};

TEST_P(ParticleRenderTest, ABurstGlowsWhereItIsInOneDraw) {
    support::Picture picture = Frame();
    const support::Rgb centre = picture.At(kWidth / 2, kHeight / 2), corner = picture.At(10, 10);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r, centre.g + 80);
    EXPECT_GE(centre.b, 50) << "added to the background, not over it";
    EXPECT_LT(corner.r, 10);
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ParticleRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
