// The renderer on a real GL context with no display (SDL's offscreen driver on Mesa), once on
// desktop GL 3.3 core and once on GLES 3.0: the smoke scene's sky, ground, shapes, shadows,
// minimap render target and UI label must land on known pixels, so a broken shader, a lost
// uniform or a flipped winding fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenRenderTest.h"

namespace {

using support::Picture;
using support::Rgb;

std::string SmokeScene() {
    std::ifstream in(std::string(CITYCAB_TEST_DIR) + "/e2e/render_smoke_assets/scenes/RenderSmoke.scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RenderSmokeTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        OpenScene("RenderSmoke", SmokeScene());
    }
};

TEST_P(RenderSmokeTest, SkyGroundShapesAndLabelLandOnTheirPixels) {
    Picture picture = Frame();
    Rgb sky = picture.At(320, 40);  // the camera's clear colour (0.4, 0.6, 0.9)
    EXPECT_NEAR(sky.r, 102, 3);
    EXPECT_NEAR(sky.g, 153, 3);
    EXPECT_NEAR(sky.b, 230, 3);
    Rgb ground = picture.At(320, 330);  // lit green
    EXPECT_GT(ground.g, ground.r + 40);
    EXPECT_GT(ground.g, ground.b + 40);
    EXPECT_GT(ground.g, 120) << "the ground is lit by the sun";
    Rgb cab = picture.At(320, 195);  // the red box's face towards the camera
    EXPECT_GT(cab.r, 150);
    EXPECT_LT(cab.g, 80);
    Rgb ring = picture.At(382, 112);  // the blue torus's rim
    EXPECT_GT(ring.b, ring.r + 80);

    // The label: white letters on the dark panel in the upper left.
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto dark = [](Rgb c) { return c.Luma() < 40; };
    EXPECT_GT(picture.Count(10, 10, 190, 55, white), 300);
    EXPECT_GT(picture.Count(10, 10, 190, 55, dark), 4000);
    // The fuel bar, filled halfway: orange on the left half, sky on the right.
    Rgb fuelFull = picture.At(500, 20), fuelEmpty = picture.At(600, 20);
    EXPECT_GT(fuelFull.r, 240);
    EXPECT_NEAR(fuelFull.g, 128, 4);
    EXPECT_LT(fuelFull.b, 10);
    EXPECT_NEAR(fuelEmpty.b, 230, 3);
    // The minimap: the map camera's render target, shown by the UI image, has the cab at its
    // centre and the ground around it.
    Rgb mapCentre = picture.At(60, 300), mapEdge = picture.At(20, 260);
    EXPECT_GT(mapCentre.r, 150);
    EXPECT_LT(mapCentre.g, 80);
    EXPECT_GT(mapEdge.g, mapEdge.r + 30);
}

TEST_P(RenderSmokeTest, TheSunsShadowsDarkenTheGroundAndSwitchOff) {
    // Behind the yellow ball, away from the sun.
    const int x0 = 240, y0 = 228, x1 = 262, y1 = 238;
    double shaded = Frame().MeanLuma(x0, y0, x1, y1);
    Current().Find("Sun")->GetComponent<engine::Light>()->SetShadows(engine::LightShadows::None);
    double open = Frame().MeanLuma(x0, y0, x1, y1);
    EXPECT_LT(shaded, open - 25) << "shadowed " << shaded << ", unshadowed " << open;
    EXPECT_EQ(renderer_->Stats().shadowCasters, 0);
}

TEST_P(RenderSmokeTest, AGroundThatReceivesNoShadowsStaysLitUnderTheBall) {
    const int x0 = 240, y0 = 228, x1 = 262, y1 = 238;
    double shaded = Frame().MeanLuma(x0, y0, x1, y1);
    Current().Find("Ground")->GetComponent<engine::MeshRenderer>()->receiveShadows = false;
    double open = Frame().MeanLuma(x0, y0, x1, y1);
    EXPECT_GT(open, shaded + 25) << "shadowed " << shaded << ", not receiving " << open;
    EXPECT_GT(renderer_->Stats().shadowCasters, 0) << "the ball still casts";
}

// The camera sees to 400 m and its fog starts at 220 m: a red block ahead at eye height is red
// inside that, and nearly the clear colour at the far end.
TEST_P(RenderSmokeTest, OnlyWhatReachesPastTheFogsStartFadesIntoIt) {
    engine::GameObject* block = Current().CreateObject("FarBlock");
    auto* renderer = block->AddComponent<engine::MeshRenderer>();
    renderer->GetMaterial().color = engine::Color(0.9f, 0.1f, 0.1f, 1);
    renderer->castShadows = false;
    auto place = [&](float distance) {
        // Straight ahead of the eye (0, 5, -14), 15 degrees above the view's centre, at x 320 y 96.
        block->GetTransform().SetLocalPosition({0, 5, -14 + distance});
        block->GetTransform().SetLocalScale(engine::Vec3::One() * (distance * 0.05f));
        Frame();
        return Frame().At(320, 96);
    };
    Rgb near = place(150);
    EXPECT_GT(near.r, 150);
    EXPECT_LT(near.g, 60) << "no fog before its start";
    Rgb far = place(385);
    EXPECT_GT(far.g, 110) << "fogged towards the clear colour: " << int(far.r) << " " << int(far.g) << " " << int(far.b);
    EXPECT_GT(far.b, 170);
}

TEST_P(RenderSmokeTest, CountsWhatItDraws) {
    Frame();
    const engine::RenderStats& stats = renderer_->Stats();
    EXPECT_EQ(stats.cameras, 2);
    // Six shapes for the main camera, fewer for the map's, plus the shadow casters.
    EXPECT_GE(stats.drawCalls, 6 + 2 + 5);
    EXPECT_GT(stats.triangles, 1000u);
    EXPECT_GT(uiRenderer_->DrawCallsLastFrame(), 0);
}

// The map's camera draws on its first frame and then on every other one; the screen's every frame.
TEST_P(RenderSmokeTest, TheMapIsDrawnEveryOtherFrame) {
    int mapFrames = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        mapFrames += renderer_->Stats().cameras - 1;
    }
    EXPECT_EQ(mapFrames, 10 / static_cast<int>(engine::SceneRenderer::kTargetFrameInterval) + 1);
}

// At half the pixels the scene keeps its place on the screen, and the UI stays at full size.
TEST_P(RenderSmokeTest, AtHalfRenderScaleTheSceneKeepsItsPlaces) {
    renderer_->SetRenderScale(0.5f);
    Picture picture = Frame();
    Rgb sky = picture.At(320, 40);
    EXPECT_NEAR(sky.b, 230, 4);
    Rgb cab = picture.At(320, 195);
    EXPECT_GT(cab.r, 150);
    EXPECT_LT(cab.g, 80);
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(picture.Count(10, 10, 190, 55, white), 300) << "the label";
    renderer_->SetRenderScale(1);
}

TEST_P(RenderSmokeTest, ASteadyFrameAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns operator new";
    for (int i = 0; i < 3; ++i) Frame();  // meshes, render targets and shader variants are made
    const size_t before = support::AllocationCounter::Count();
    renderer_->Render(Current(), kWidth, kHeight, 0.5f);
    uiRenderer_->Render(ui_->Draw(&Current(), kWidth, kHeight, 1.0f / 60), kWidth, kHeight);
    EXPECT_EQ(support::AllocationCounter::Count() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderSmokeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
