// The UI's planned drawing on a real GL context (desktop GL 3.3 and GLES 3.0): a full-screen
// opaque background, a button and a full-screen panel with a soft see-through rim drawn over
// them. What the panel's body hides is left out and the body is drawn unblended, yet the
// picture is the one blending everything would give: the background shows through the rim,
// the body is the panel's own colour, and a label over it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "support/OffscreenRenderTest.h"

namespace {

using support::Rgb;

// side x side, one colour, its outer `rim` texels see-through.
std::string FlatPng(int side, int rim, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            const bool edge = x < rim || y < rim || x >= side - rim || y >= side - rim;
            p[0] = r, p[1] = g, p[2] = b, p[3] = edge ? 0 : 255;
        }
    const std::vector<uint8_t> png = engine::PngWriter::Encode(side, side, rgba);
    return std::string(png.begin(), png.end());
}

constexpr const char* kScene = R"({"name": "Covered", "objects": [
  {"name": "Camera", "components": [{"type": "Camera", "clearColor": [0, 0, 0]}]},
  {"name": "Menu", "components": [{"type": "Canvas", "referenceWidth": 640, "referenceHeight": 360}], "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "test/green"}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 40]},
      {"type": "Image", "sprite": "test/red"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "test/panel"}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [300, 60]},
      {"type": "Text", "text": "WWWW", "fontSize": 48, "color": [0, 0, 0], "alignment": 4}]}
  ]}
]})";

class UiCoverRenderTest : public support::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        WriteAsset("textures/test/green.png", FlatPng(16, 0, 0, 200, 0));
        WriteAsset("textures/test/red.png", FlatPng(16, 0, 220, 0, 0));
        // 64 texels with a rim of 8: on a 640 x 360 screen the rim is 80 by 45 pixels.
        WriteAsset("textures/test/panel.png", FlatPng(64, 8, 240, 240, 250));
        OpenScene("Covered", kScene);
    }
};

TEST_P(UiCoverRenderTest, TheBackgroundShowsThroughTheRimAndTheBodyHidesTheRest) {
    const support::Picture picture = Frame();
    for (auto [x, y] : {std::pair{20, 180}, {620, 180}, {320, 10}, {320, 350}}) {
        const Rgb rim = picture.At(x, y);
        EXPECT_TRUE(rim.g > 150 && rim.r < 40 && rim.b < 40) << "rim at " << x << "," << y << ": " << rim.r << " " << rim.g;
    }
    for (auto [x, y] : {std::pair{320, 180}, {100, 60}, {540, 300}}) {
        const Rgb body = picture.At(x, y);
        EXPECT_TRUE(body.r > 230 && body.g > 230 && body.b > 240) << "body at " << x << "," << y << ": " << body.r << " " << body.g;
    }
    auto dark = [](Rgb c) { return c.Luma() < 60; };
    EXPECT_GT(picture.Count(170, 50, 470, 110, dark), 300) << "the label over the panel";
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiCoverRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
