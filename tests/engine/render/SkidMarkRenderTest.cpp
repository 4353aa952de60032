// Skid marks on a real GL context: a strip darkens what lies behind it where it is, leaves the
// rest alone, every set draws in one call, and drawing them again allocates nothing.
#include <gtest/gtest.h>

#include "engine/render/SkidMarks.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenRenderTest.h"

namespace {

using engine::Vec3;

class SkidMarkRenderTest : public support::OffscreenRenderTest {};

TEST_P(SkidMarkRenderTest, AStripDarkensWhereItLiesInOneDraw) {
    OpenScene("Road", R"({"name": "Road", "objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "clearColor": [0.8, 0.8, 0.8]}]},
      {"name": "Left", "components": [{"type": "SkidMarks", "width": 2, "opacity": 1}]},
      {"name": "Right", "components": [{"type": "SkidMarks", "width": 2, "opacity": 1}]}
    ]})");
    // Two strips standing across the view 10 m ahead, left and right of its centre.
    for (const char* name : {"Left", "Right"}) {
        auto* marks = Current().Find(name)->GetComponent<engine::SkidMarks>();
        const float x = name[0] == 'L' ? -2.0f : 2.0f;
        for (float y : {-1.0f, 0.0f, 1.0f}) marks->Extend(0, {x, y, 10}, Vec3::Right(), 1);
    }
    support::Picture picture = Frame();
    const int quarter = kWidth / 4;
    EXPECT_LT(picture.At(kWidth / 2 - quarter / 2, kHeight / 2).r, 80) << "left strip";
    EXPECT_LT(picture.At(kWidth / 2 + quarter / 2, kHeight / 2).r, 80) << "right strip";
    EXPECT_GT(picture.At(kWidth / 2, kHeight / 2).r, 180) << "the gap between them";
    EXPECT_GT(picture.At(10, 10).r, 180);
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);

    if (!support::AllocationCounter::Available()) return;  // the sanitizer owns operator new
    const size_t before = support::AllocationCounter::Count();
    renderer_->Render(Current(), kWidth, kHeight, 0.5f);
    EXPECT_EQ(support::AllocationCounter::Count() - before, 0u) << "a steady frame with marks allocates nothing";
}

INSTANTIATE_TEST_SUITE_P(Contexts, SkidMarkRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

}  // namespace
