// Every committed model drawn on a real GL context, seen from above at an angle: it must cover
// a fair part of the picture, and its silhouette must not be the box of its bounds drawn the
// same way (a model that failed to load is drawn as a box, and so is one that lost its shape).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Scene.h"
#include "support/OffscreenRenderTest.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(CITYCAB_ASSET_DIR) / "models";

const char* kStage = R"({"name": "ModelStage", "objects": [
  {"name": "Cam", "tag": "MainCamera", "rotation": [30, 35, 0],
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3, "nearClip": 0.1, "farClip": 400,
                   "clearColor": [1, 0, 1]}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": 0}]},
  {"name": "Subject", "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.9, 0.9, 0.9]}]}
]})";

bool Covered(support::Rgb c) { return !(c.r > 240 && c.g < 15 && c.b > 240); }

class ModelRenderTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        // A copy, not a link: asset names may not lead out of the asset folder, links included.
        std::filesystem::copy(kModels, assetDir_ / "models");
        OpenScene("ModelStage", kStage);
    }

    // Which pixels the subject covers, drawn as `mesh` at `position` and `scale`.
    std::vector<bool> Mask(const std::string& mesh, const engine::Vec3& position, const engine::Vec3& scale) {
        engine::GameObject* subject = Current().Find("Subject");
        subject->GetComponent<engine::MeshRenderer>()->mesh = mesh;
        subject->GetTransform().SetLocalPosition(position);
        subject->GetTransform().SetLocalScale(scale);
        RunFrames(1);
        support::Picture picture = Frame();
        std::vector<bool> mask(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) mask[y * kWidth + x] = Covered(picture.At(x, y));
        if (const char* dir = std::getenv("CITYCAB_MODEL_PICTURES"))
            engine::PngWriter::Write(std::filesystem::path(dir) / (mesh + ".png"), kWidth, kHeight,
                                     engine::FrameCapture::ReadScreen(kWidth, kHeight));
        return mask;
    }

    // Aims the camera at the middle of `min`..`max` and frames it.
    void Frame(const engine::Vec3& min, const engine::Vec3& max) {
        engine::GameObject* cam = Current().Find("Cam");
        const engine::Vec3 centre = (min + max) * 0.5f, size = max - min;
        const engine::Vec3 forward = cam->GetTransform().Forward();
        cam->GetTransform().SetLocalPosition(centre - forward * 100);
        cam->GetComponent<engine::Camera>()->orthographicSize = std::max({size.x, size.y, size.z}) * 0.75f;
    }
    using OffscreenRenderTest::Frame;
};

TEST_P(ModelRenderTest, EveryModelIsDrawnAndIsNoBox) {
    int drawn = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        if (entry.path().extension() != ".glb") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const engine::Model* model = engine::ModelLibrary::Get(name, assetDir_);
        ASSERT_NE(model, nullptr);
        Frame(model->boundsMin, model->boundsMax);
        const std::vector<bool> shape = Mask(name, engine::Vec3::Zero(), engine::Vec3::One());
        const std::vector<bool> box =
            Mask("box", (model->boundsMin + model->boundsMax) * 0.5f, model->boundsMax - model->boundsMin);
        int covered = 0, boxCovered = 0, differ = 0;
        for (size_t i = 0; i < shape.size(); ++i) {
            covered += shape[i];
            boxCovered += box[i];
            differ += shape[i] != box[i];
        }
        EXPECT_GT(covered, kWidth * kHeight / 200) << "hardly drawn";
        EXPECT_GT(differ, boxCovered / 25) << "the silhouette is its bounding box";
        ++drawn;
    }
    EXPECT_GE(drawn, 20);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ModelRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
