// Props merged by a StaticBatch look exactly as they did drawn one by one, paint colours
// included, in fewer draw calls; loading them again reuses the merged model; a batch may keep
// off the cameras that draw into a texture, and is not drawn from farther than it asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"
#include "support/OffscreenRenderTest.h"

namespace {

const char* kStreet = R"({"name": "Street", "objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 4, -12], "rotation": [15, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 50, "clearColor": [0.3, 0.3, 0.35]}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": 0}]},
  {"name": "Props", "position": [0, 0, 2], "children": [
    {"name": "Lamp", "position": [-3, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "prop_lamp"}]},
    {"name": "Bench", "position": [0, 0, 1], "rotation": [0, 30, 0], "scale": [1.5, 1.5, 1.5],
     "components": [{"type": "MeshRenderer", "mesh": "prop_bench", "color": [0.9, 0.2, 0.2]}]},
    {"name": "Row", "position": [3, 0, 0], "children": [
      {"name": "Sign", "components": [{"type": "MeshRenderer", "mesh": "prop_sign"}]},
      {"name": "Barrier", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "mesh": "prop_barrier"}]}]}
  ]}
]})";

class StaticBatchRenderTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        std::filesystem::copy(std::filesystem::path(CITYCAB_ASSET_DIR) / "models", assetDir_ / "models");
        OpenScene("Street", kStreet);
    }
};

TEST_P(StaticBatchRenderTest, MergedPropsLookTheSameInFewerCalls) {
    const support::Picture alone = Frame();
    const int aloneCalls = renderer_->Stats().drawCalls;
    auto* batch = Current().Find("Props")->AddComponent<engine::StaticBatch>();
    EXPECT_EQ(batch->Merged(), 4);
    EXPECT_FALSE(Current().Find("Props/Row/Sign")->GetComponent<engine::MeshRenderer>()->Enabled());
    RunFrames(1);
    const support::Picture merged = Frame();
    EXPECT_GE(aloneCalls, 4) << "a call or more a prop";
    EXPECT_EQ(renderer_->Stats().drawCalls, 1) << "their untextured surfaces are one part";

    int differing = 0, covered = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const support::Rgb a = alone.At(x, y), b = merged.At(x, y);
            covered += std::abs(a.Luma() - 80) > 10;
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
        }
    EXPECT_GT(covered, 500) << "the props are in view";
    EXPECT_LT(differing, 20);

    // The same props in the same places: the same merged model, not a second one.
    const std::string name = batch->ModelName();
    const engine::Model* model = engine::ModelLibrary::Get(name);
    LoadScene("Street", kStreet);
    auto* again = Current().Find("Props")->AddComponent<engine::StaticBatch>();
    EXPECT_EQ(again->ModelName(), name);
    EXPECT_EQ(engine::ModelLibrary::Get(again->ModelName()), model);
}

// The merged model keeps how it was made, not its triangles: a new GL context draws the same
// batch from that recipe.
TEST_P(StaticBatchRenderTest, ANewContextDrawsTheSameBatch) {
    Current().Find("Props")->AddComponent<engine::StaticBatch>();
    RunFrames(1);
    const support::Picture before = Frame();
    std::string error;
    ASSERT_TRUE(window_->RecreateContext(error)) << error;
    uiRenderer_->RecreateIfContextChanged(ui_->Context());
    const support::Picture after = Frame();
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    int differing = 0, covered = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const support::Rgb a = before.At(x, y), b = after.At(x, y);
            covered += std::abs(a.Luma() - 80) > 10;
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(covered, 2000) << "the props are in view";
    EXPECT_EQ(differing, 0);
}

// A map camera (drawing into a texture) draws the batch only when the batch says so.
TEST_P(StaticBatchRenderTest, ABatchMayStayOffTheMap) {
    for (bool onMap : {true, false}) {
        SCOPED_TRACE(onMap);
        LoadScene("Map", std::string(R"({"name": "Map", "objects": [
          {"name": "Cam", "tag": "MainCamera", "position": [0, 3, -10], "components": [{"type": "Camera"}]},
          {"name": "MapCam", "position": [0, 50, 0], "rotation": [90, 0, 0],
           "components": [{"type": "Camera", "targetTexture": "PropsMap", "orthographic": true, "orthographicSize": 20}]},
          {"name": "Props", "components": [{"type": "StaticBatch", "onRenderTargets": )") + (onMap ? "true" : "false") + R"(}],
           "children": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "prop_lamp"}]},
                        {"name": "Bench", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "prop_bench"}]}]}
        ]})");
        RunFrames(1);
        Frame();  // the map's first frame: it draws
        ASSERT_EQ(renderer_->Stats().cameras, 2);
        EXPECT_EQ(renderer_->Stats().drawCalls, onMap ? 2 : 1);
    }
}

// Past its draw distance (from the camera to the nearest of its bounds) a batch is not drawn.
TEST_P(StaticBatchRenderTest, AFarBatchIsNotDrawn) {
    LoadScene("Far", R"({"name": "Far", "objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Props", "components": [{"type": "StaticBatch", "drawDistance": 20}],
       "children": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "prop_lamp"}]}]}
    ]})");
    const float reach = engine::ModelLibrary::Get("prop_lamp")->radius;
    struct Case { float metres; int calls; };
    for (Case c : {Case{10, 1}, Case{19 + reach, 1}, Case{21 + reach, 0}, Case{200, 0}}) {
        SCOPED_TRACE(c.metres);
        Current().Find("Cam")->GetTransform().SetPosition({0, 2, -c.metres});
        RunFrames(1);
        Frame();
        EXPECT_EQ(renderer_->Stats().drawCalls, c.calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, StaticBatchRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
