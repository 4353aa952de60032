// Image textures on a real GL context (SDL's offscreen driver on Mesa, desktop GL 3.3 and GLES
// 3.0): a box's material and a UI image sample a two-colour PNG the test writes into its asset
// folder, the picture stands upright, the material's offset scrolls it, and a missing file
// leaves the flat colour with one error line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Mesa's own allocations outlive the check (see RenderSmokeTest).
#define CC_MESA_LEAKS_BEGIN() __lsan_disable()
#define CC_MESA_LEAKS_END() __lsan_enable()
#else
#define CC_MESA_LEAKS_BEGIN()
#define CC_MESA_LEAKS_END()
#endif

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Rgb {
    int r, g, b;
};

bool Red(Rgb c) { return c.r > 120 && c.g < 40 && c.b < 40; }
bool Blue(Rgb c) { return c.b > 120 && c.r < 40 && c.g < 40; }

// Top half red, bottom half blue, as PNG rows run: top first.
std::string SplitPng() {
    constexpr int kSide = 8;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(y * kSide + x) * 4];
            const bool top = y < kSide / 2;
            p[0] = top ? 255 : 0;
            p[1] = 0;
            p[2] = top ? 0 : 255;
            p[3] = 255;
        }
    std::vector<uint8_t> png = engine::PngWriter::Encode(kSide, kSide, rgba);
    return std::string(png.begin(), png.end());
}

// A camera looking along +Z at a box's -Z face that fills the middle of the screen, and a
// 100 x 100 pixel image in the upper right (a 1280 x 720 canvas at half size).
constexpr const char* kScene = R"({"name": "Textured", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 100, "clearColor": [0.4, 0.6, 0.9]}]},
  {"name": "Board", "scale": [8, 8, 1],
   "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Board", "color": [1, 1, 1], "mainTexture": "test/split"}]},
  {"name": "HUD", "components": [{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720}], "children": [
    {"name": "Badge", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-40, -20], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "test/split"}]}
  ]}
]})";

class TextureRenderTest : public support::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DeviceInfo device = DefaultDevice();
        device.screenWidth = kWidth;
        device.screenHeight = kHeight;
        StartEngine(device);
        WriteAsset("textures/test/split.png", SplitPng());
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.gles = GetParam();
        options.offscreen = true;
        std::string error;
        CC_MESA_LEAKS_BEGIN();
        window_ = engine::Window::Open(options, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = std::make_unique<engine::SceneRenderer>();
        uiRenderer_ = std::make_unique<engine::DrawListRenderer>();
        ASSERT_TRUE(renderer_->Initialize());
        ui_ = std::make_unique<engine::UiSystem>(assetDir_);
        ASSERT_TRUE(uiRenderer_->Initialize(ui_->Context()));
        LoadScene("Textured", kScene);
        RunFrames(2);
    }
    void TearDown() override {
        uiRenderer_.reset();
        renderer_.reset();  // releases the textures while their context is still up
        ui_.reset();
        window_.reset();
        CC_MESA_LEAKS_END();
        EngineTest::TearDown();
    }

    void Frame() {
        renderer_->Render(Current(), kWidth, kHeight, 0);
        uiRenderer_->Render(ui_->Draw(&Current(), kWidth, kHeight, 1.0f / 60), kWidth, kHeight);
        pixels_ = engine::FrameCapture::ReadScreen(kWidth, kHeight);
    }
    // x from the left, y from the top.
    Rgb At(int x, int y) const {
        const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * kWidth + x) * 4;
        return {p[0], p[1], p[2]};
    }
    engine::MeshRenderer& Board() { return *Current().Find("Board")->GetComponent<engine::MeshRenderer>(); }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::DrawListRenderer> uiRenderer_;
    std::vector<uint8_t> pixels_;
};

constexpr int kBoardTop = 110, kBoardBottom = 250, kBoardX = 320;
constexpr int kBadgeTop = 35, kBadgeBottom = 85, kBadgeX = 550;

TEST_P(TextureRenderTest, AMaterialsTextureStandsUprightAndItsOffsetScrollsIt) {
    Frame();
    EXPECT_TRUE(Red(At(kBoardX, kBoardTop))) << At(kBoardX, kBoardTop).r;
    EXPECT_TRUE(Blue(At(kBoardX, kBoardBottom))) << At(kBoardX, kBoardBottom).b;
    // Half a repeat up: the colours trade places (the texture wraps).
    Board().GetMaterial().mainTextureOffset = {0, 0.5f};
    Frame();
    EXPECT_TRUE(Blue(At(kBoardX, kBoardTop)));
    EXPECT_TRUE(Red(At(kBoardX, kBoardBottom)));
}

TEST_P(TextureRenderTest, TheTextureIsTintedByTheMaterialColour) {
    Board().GetMaterial().color = engine::Color(0, 0, 1, 1);
    Frame();
    Rgb top = At(kBoardX, kBoardTop), bottom = At(kBoardX, kBoardBottom);
    EXPECT_LT(top.r + top.g + top.b, 30) << "red times blue is black";
    EXPECT_TRUE(Blue(bottom));
}

TEST_P(TextureRenderTest, AUiImageShowsItsSpriteUpright) {
    Frame();
    EXPECT_TRUE(Red(At(kBadgeX, kBadgeTop))) << At(kBadgeX, kBadgeTop).r;
    EXPECT_TRUE(Blue(At(kBadgeX, kBadgeBottom))) << At(kBadgeX, kBadgeBottom).b;
}

TEST_P(TextureRenderTest, AMissingTextureDrawsTheFlatColourAndSaysSoOnce) {
    engine::DebugLog::ClearCaptured();
    Board().GetMaterial().mainTexture = "test/missing";
    Frame();
    Frame();
    Rgb top = At(kBoardX, kBoardTop), bottom = At(kBoardX, kBoardBottom);
    // Lit white, the same all over: no half of the picture is left behind.
    EXPECT_EQ(top.r, bottom.r);
    EXPECT_EQ(top.b, bottom.b);
    EXPECT_GT(top.r, 150);
    EXPECT_GT(top.g, 150);
    EXPECT_EQ(engine::DebugLog::Count("test/missing"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contexts, TextureRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
