/*
 * Tests how a UI rectangle is worked out from its anchors, pivot, position and size, first against
 * a plain parent rectangle and then through a scaled canvas on a larger screen. Rectangles are
 * given as x, y, width and height, with y growing upwards. The canvas test restarts the engine
 * with another screen size before it loads its scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using engine::RectTransform;
using engine::UiRect;

namespace {

class RectTransformTest : public support::EngineTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    const UiRect parent{0, 0, 800, 600};
    struct Case {
        const char* what;
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot is placed at the
    // anchors plus the position. For the stretched bar the width is 800 - 40 = 760 and the pivot
    // lies at x = 400, so the left edge is 400 - 380 = 20. For the corner box the pivot lies at
    // (790, 590), and taking off 200 x 40 gives (590, 550).
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}, {590, 550, 200, 40}},
        {"stretched bar with margins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 60}, {20, 20, 760, 60}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.RectIn(parent), c.expected) << c.what;
    }
}

TEST_F(RectTransformTest, ScreenRectScalesWithTheCanvas) {
    engine::DeviceInfo device = DefaultDevice();
    device.screenWidth = 2560;
    device.screenHeight = 1440;
    StartEngine(device);
    auto& scene = LoadScene("Hud", R"({"name": "Hud", "objects": [{"name": "Canvas", "components": [
        {"type": "Canvas", "scaleWithScreen": true, "referenceWidth": 1280, "referenceHeight": 720}],
        "children": [{"name": "Pause", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "anchoredPosition": [-10, -10], "sizeDelta": [80, 80]}]}]}]})");
    auto* pause = scene.Find("Canvas/Pause")->GetComponent<RectTransform>();
    // In canvas units the screen is 1280 x 720, so the button starts at 1280 - 10 - 80 = 1190 and
    // 720 - 10 - 80 = 630. The real screen is twice as large each way, which doubles all four
    // numbers in the next check.
    EXPECT_EQ(pause->CanvasRect(), (UiRect{1190, 630, 80, 80}));
    EXPECT_EQ(pause->ScreenRect(), (UiRect{2380, 1260, 160, 160}));
    EXPECT_TRUE(pause->ScreenRect().Contains({2400, 1300}));
}

}  // namespace
