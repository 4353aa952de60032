#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiTreeDrawer.h"
#include "support/EngineTest.h"

using engine::FillMethod;
using engine::ImageType;
using engine::TextAnchor;
using engine::UiRect;

namespace {

// The box around the vertices a drawing added, in draw-list space (y down from the top).
struct Box {
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
};

constexpr float kScreenHeight = 720;
// 100 x 100 pixels whose lower left corner is at (100, 100) from the screen's lower left:
// in draw-list space x 100..200, y 520..620.
constexpr UiRect kRect{100, 100, 100, 100};

class UiTreeDrawerTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = std::make_unique<engine::UiContext>(assetDir_);
        ui->BeginFrame(1280, 720, 1.0f / 60);
        image = NewScene().CreateObject("Gauge")->AddComponent<engine::Image>();
    }
    void TearDown() override {
        ui->EndFrame();
        ui.reset();
        EngineTest::TearDown();
    }
    template <class Draw>
    Box Added(Draw&& draw) {
        ImDrawList& list = ui->Background();
        const int start = list.VtxBuffer.Size;
        draw(list);
        Box b;
        for (int i = start; i < list.VtxBuffer.Size; ++i) {
            const ImVec2& p = list.VtxBuffer[i].pos;
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxY = std::max(b.maxY, p.y);
        }
        return b;
    }
    Box Text(std::string_view text, TextAnchor anchor) {
        return Added([&](ImDrawList& list) {
            engine::UiTreeDrawer::DrawText(list, *ui, text, 20, engine::Color::White(), anchor, true, kRect, kScreenHeight);
        });
    }

    std::unique_ptr<engine::UiContext> ui;
    engine::Image* image = nullptr;
};

TEST_F(UiTreeDrawerTest, FilledImagesShowOnlyTheirFillAmount) {
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        float fill;
        Box expected;
    };
    const Case cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 0.3f, {100, 520, 200, 620}},
        {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, 0.5f, {100, 520, 150, 620}},
        {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, 0.25f, {100, 595, 200, 620}},
        {"radial, clockwise from the top", ImageType::Filled, FillMethod::Radial360, 0.25f, {150, 520, 200, 570}},
        {"radial, half", ImageType::Filled, FillMethod::Radial360, 0.5f, {150, 520, 200, 620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->type = c.type;
        image->fillMethod = c.method;
        image->SetFillAmount(c.fill);
        Box b = Added([&](ImDrawList& list) { engine::UiTreeDrawer::DrawImage(list, *image, kRect, kScreenHeight); });
        // Anti-aliased edges reach half a pixel or so beyond the shape.
        EXPECT_NEAR(b.minX, c.expected.minX, 1.0f);
        EXPECT_NEAR(b.minY, c.expected.minY, 1.0f);
        EXPECT_NEAR(b.maxX, c.expected.maxX, 1.0f);
        EXPECT_NEAR(b.maxY, c.expected.maxY, 1.0f);
    }
}

// A steering wheel is drawn turned about its centre: an eighth of a turn makes the square a
// diamond; a quarter turn puts it back on its own outline.
TEST_F(UiTreeDrawerTest, ATurnedImageTurnsAboutItsCentre) {
    const struct {
        float degrees, halfExtent;
    } cases[] = {{0, 50}, {45, 70.71f}, {90, 50}, {-45, 70.71f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        image->rotation = c.degrees;
        Box b = Added([&](ImDrawList& list) { engine::UiTreeDrawer::DrawImage(list, *image, kRect, kScreenHeight); });
        EXPECT_NEAR((b.minX + b.maxX) / 2, 150, 1.0f);
        EXPECT_NEAR((b.minY + b.maxY) / 2, 570, 1.0f);
        EXPECT_NEAR((b.maxX - b.minX) / 2, c.halfExtent, 1.0f);
    }
}

TEST_F(UiTreeDrawerTest, ASlicedPanelKeepsItsCornersAndStretchesTheRest) {
    // A 760 x 400 dialog from a sprite whose outer 30 % are its rounded corners, 24 px on screen.
    const auto quads = engine::UiTreeDrawer::NineSlice(100, 50, 860, 450, 0.3f, 24);
    const auto& topLeft = quads[0];
    EXPECT_FLOAT_EQ(topLeft.x1 - topLeft.x0, 24);
    EXPECT_FLOAT_EQ(topLeft.y1 - topLeft.y0, 24);
    EXPECT_FLOAT_EQ(topLeft.u1, 0.3f);
    EXPECT_FLOAT_EQ(topLeft.v0, 1.0f) << "the top of the screen is the top row of the sprite";
    const auto& middle = quads[4];
    EXPECT_FLOAT_EQ(middle.x1 - middle.x0, 760 - 48);
    EXPECT_FLOAT_EQ(middle.u0, 0.3f);
    EXPECT_FLOAT_EQ(middle.u1, 0.7f);
    EXPECT_FLOAT_EQ(quads[8].x1, 860);
    EXPECT_FLOAT_EQ(quads[8].y1, 450);
    // A button smaller than two corners: the corners share it and nothing turns inside out.
    const auto small = engine::UiTreeDrawer::NineSlice(0, 0, 30, 20, 0.3f, 24);
    EXPECT_FLOAT_EQ(small[0].x1, 10);
    EXPECT_FLOAT_EQ(small[4].x1 - small[4].x0, 10);
    EXPECT_FLOAT_EQ(small[4].y1 - small[4].y0, 0);
}

TEST_F(UiTreeDrawerTest, AHeldButtonDrawsDarker) {
    image->color = {1, 0.5f, 0};
    auto firstColour = [&](bool pressed) {
        ImDrawList& list = ui->Background();
        const int start = list.VtxBuffer.Size;
        engine::UiTreeDrawer::DrawImage(list, *image, kRect, kScreenHeight, 1, pressed);
        return list.VtxBuffer[start].col;
    };
    const ImU32 up = firstColour(false), down = firstColour(true);
    EXPECT_LT(down & 0xff, up & 0xff) << "red sinks";
    EXPECT_EQ(down >> 24, up >> 24) << "alpha stays";
}

TEST_F(UiTreeDrawerTest, AnEmptyOrInvisibleImageDrawsNothing) {
    auto nothing = [&] {
        Box b = Added([&](ImDrawList& list) { engine::UiTreeDrawer::DrawImage(list, *image, kRect, kScreenHeight); });
        return b.minX == FLT_MAX;
    };
    image->type = ImageType::Filled;
    image->SetFillAmount(0);
    EXPECT_TRUE(nothing());
    image->SetFillAmount(1);
    image->alpha = 0;
    EXPECT_TRUE(nothing());
}

TEST_F(UiTreeDrawerTest, TextSitsInItsRectangleByAnchor) {
    ASSERT_TRUE(ui->HasTrueTypeFont()) << "DejaVu Sans from fonts-dejavu-core";
    Box left = Text("Fare", TextAnchor::UpperLeft);
    EXPECT_NEAR(left.minX, 100, 3);
    EXPECT_NEAR(left.minY, 520, 6);
    Box centre = Text("Fare", TextAnchor::MiddleCenter);
    EXPECT_NEAR((centre.minX + centre.maxX) / 2, 150, 2);
    EXPECT_NEAR((centre.minY + centre.maxY) / 2, 570, 4);
    Box right = Text("Fare", TextAnchor::LowerRight);
    EXPECT_NEAR(right.maxX, 200, 3);
    EXPECT_NEAR(right.maxY, 620, 6);
}

TEST_F(UiTreeDrawerTest, LongTextWrapsInsideTheRectangleAndNewlinesBreak) {
    Box wrapped = Text("Pick up the customer near the park", TextAnchor::UpperLeft);
    EXPECT_LE(wrapped.maxX, 201);
    EXPECT_GT(wrapped.maxY - wrapped.minY, 50) << "several lines of 20 pixels";
    Box twoLines = Text("A\nB", TextAnchor::UpperLeft);
    EXPECT_NEAR(twoLines.maxY - twoLines.minY, 20 + 15, 6) << "the second line starts 20 pixels lower";
}

}  // namespace

namespace {

// Points are fractions of the rectangle from its lower left; a turn goes clockwise about its
// centre; whatever lies beyond the rectangle is cut by the clip rectangle the shape is drawn in.
TEST_F(UiTreeDrawerTest, APolylineLiesInItsRectangleTurnedClockwiseAndCutAtItsEdge) {
    auto* line = Current().CreateObject("Line")->AddComponent<engine::Polyline>();
    struct Case {
        const char* what;
        bool filled;
        float rotation;
        Box expected;
        float slack;  // a stroke's corners reach past its points (the clip cuts them)
    };
    // A triangle pointing up from the bottom corners to the top middle: x 100..200, y 520..620.
    line->points = {{0.5f, 1}, {1, 0}, {0, 0}};
    const Case cases[] = {
        {"filled, upright", true, 0, {100, 520, 200, 620}, 0.5f},
        {"filled, a quarter turn: pointing right", true, 90, {100, 520, 200, 620}, 0.5f},
        {"stroked, upright", false, 0, {100, 520, 200, 620}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->filled = c.filled;
        line->rotation = c.rotation;
        ImDrawList& list = ui->Background();
        const int firstVertex = list.VtxBuffer.Size;
        Box b = Added([&](ImDrawList& l) { engine::UiTreeDrawer::DrawPolyline(l, *line, kRect, kScreenHeight); });
        EXPECT_NEAR(b.minX, c.expected.minX, c.slack);
        EXPECT_NEAR(b.minY, c.expected.minY, c.slack);
        EXPECT_NEAR(b.maxX, c.expected.maxX, c.slack);
        EXPECT_NEAR(b.maxY, c.expected.maxY, c.slack);
        if (c.filled && c.rotation == 90) {
            // The tip, first in the fan, now sits at the middle of the right edge.
            EXPECT_NEAR(list.VtxBuffer[firstVertex].pos.x, 200, 0.5f);
            EXPECT_NEAR(list.VtxBuffer[firstVertex].pos.y, 570, 0.5f);
        }
        const ImDrawCmd* drawn = &list.CmdBuffer.back();
        while (drawn->ElemCount == 0 && drawn != list.CmdBuffer.begin()) --drawn;
        const ImVec4 clip = drawn->ClipRect;
        EXPECT_GE(clip.x, 100 - 0.5f);
        EXPECT_GE(clip.y, 520 - 0.5f);
        EXPECT_LE(clip.z, 200 + 0.5f);
        EXPECT_LE(clip.w, 620 + 0.5f);
    }

    line->points = {{0, 0.5f}};
    EXPECT_LT(Added([&](ImDrawList& l) { engine::UiTreeDrawer::DrawPolyline(l, *line, kRect, kScreenHeight); }).maxX, 0)
        << "a single point draws nothing";
}

}  // namespace
