// Image textures on a real GL context (SDL's offscreen driver on Mesa, desktop GL 3.3 and GLES
// 3.0): a box's material and a UI image sample a two-colour PNG the test writes into its asset
// folder, the picture stands upright, the material's offset scrolls it, and a missing file
// leaves the flat colour with one error line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Scene.h"
#include "support/OffscreenRenderTest.h"

namespace {

using support::Rgb;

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

class TextureRenderTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        WriteAsset("textures/test/split.png", SplitPng());
        OpenScene("Textured", kScene);
    }
    void Draw() { picture_ = std::make_unique<support::Picture>(Frame()); }
    Rgb At(int x, int y) const { return picture_->At(x, y); }
    engine::MeshRenderer& Board() { return *Current().Find("Board")->GetComponent<engine::MeshRenderer>(); }

    std::unique_ptr<support::Picture> picture_;
};

constexpr int kBoardTop = 110, kBoardBottom = 250, kBoardX = 320;
constexpr int kBadgeTop = 35, kBadgeBottom = 85, kBadgeX = 550;

TEST_P(TextureRenderTest, AMaterialsTextureStandsUprightAndItsOffsetScrollsIt) {
    Draw();
    EXPECT_TRUE(Red(At(kBoardX, kBoardTop))) << At(kBoardX, kBoardTop).r;
    EXPECT_TRUE(Blue(At(kBoardX, kBoardBottom))) << At(kBoardX, kBoardBottom).b;
    // Half a repeat up: the colours trade places (the texture wraps).
    Board().GetMaterial().mainTextureOffset = {0, 0.5f};
    Draw();
    EXPECT_TRUE(Blue(At(kBoardX, kBoardTop)));
    EXPECT_TRUE(Red(At(kBoardX, kBoardBottom)));
}

TEST_P(TextureRenderTest, TheTextureIsTintedByTheMaterialColour) {
    Board().GetMaterial().color = engine::Color(0, 0, 1, 1);
    Draw();
    Rgb top = At(kBoardX, kBoardTop), bottom = At(kBoardX, kBoardBottom);
    EXPECT_LT(top.r + top.g + top.b, 30) << "red times blue is black";
    EXPECT_TRUE(Blue(bottom));
}

TEST_P(TextureRenderTest, AUiImageShowsItsSpriteUpright) {
    Draw();
    EXPECT_TRUE(Red(At(kBadgeX, kBadgeTop))) << At(kBadgeX, kBadgeTop).r;
    EXPECT_TRUE(Blue(At(kBadgeX, kBadgeBottom))) << At(kBadgeX, kBadgeBottom).b;
}

TEST_P(TextureRenderTest, AMissingTextureDrawsTheFlatColourAndSaysSoOnce) {
    engine::DebugLog::ClearCaptured();
    Board().GetMaterial().mainTexture = "test/missing";
    Draw();
    Draw();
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
