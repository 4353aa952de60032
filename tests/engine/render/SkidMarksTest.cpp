// Skid marks as the renderer reads them: strips of quads that start at the second point, skip
// points closer than a segment, break where a track is lifted or jumps, and wrap round a fixed ring,
// the oldest giving way, without allocating.
#include "engine/render/SkidMarks.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

using engine::SkidMarks;
using engine::Vec3;

class SkidMarksTest : public support::EngineTest {
protected:
    SkidMarks* Load(int maxQuads) {
        auto& scene = LoadScene("Road", R"({"name": "Road", "objects": [{"name": "Marks", "components": [
            {"type": "SkidMarks", "width": 0.2, "minSegment": 0.5, "maxQuads": )" + std::to_string(maxQuads) + "}]}]}");
        return scene.Find("Marks")->GetComponent<SkidMarks>();
    }
    // Drives track 0 along +z from z0, one point a metre.
    static void Drive(SkidMarks& marks, float z0, int points, int track = 0) {
        for (int i = 0; i < points; ++i) marks.Extend(track, {0, 0, z0 + static_cast<float>(i)}, Vec3::Right(), 1);
    }
};

TEST_F(SkidMarksTest, AStripJoinsItsPointsAndBreaksWhereTheTyreLifts) {
    SkidMarks* marks = Load(64);
    marks->Extend(0, {0, 0, 0}, Vec3::Right(), 1);
    EXPECT_EQ(marks->Count(), 0) << "one point is no strip yet";
    marks->Extend(0, {0, 0, 0.3f}, Vec3::Right(), 1);
    EXPECT_EQ(marks->Count(), 0) << "closer than a segment";
    marks->Extend(0, {0, 0, 1}, Vec3::Right(), 0.5f);
    ASSERT_EQ(marks->Count(), 1);
    const SkidMarks::Quad& q = marks->At(0);
    EXPECT_FLOAT_EQ(q.corners[0].x, -0.1f);
    EXPECT_FLOAT_EQ(q.corners[1].x, 0.1f);
    EXPECT_FLOAT_EQ(q.corners[0].z, 0);
    EXPECT_FLOAT_EQ(q.corners[2].z, 1);
    EXPECT_FLOAT_EQ(q.corners[2].y, SkidMarks::kLift) << "just over the road";
    EXPECT_FLOAT_EQ(q.alpha, 0.5f);

    marks->Lift(0);
    marks->Extend(0, {0, 0, 2}, Vec3::Right(), 1);
    EXPECT_EQ(marks->Count(), 1) << "no quad bridges the lift";
    marks->Extend(0, {0, 0, 40}, Vec3::Right(), 1);
    marks->Extend(0, {0, 0, 41}, Vec3::Right(), 1);
    ASSERT_EQ(marks->Count(), 2) << "nor a car put somewhere else";
    EXPECT_FLOAT_EQ(marks->At(1).corners[0].z, 40);
    marks->Extend(1, {3, 0, 0}, Vec3::Right(), 1);
    marks->Extend(1, {3, 0, 1}, Vec3::Right(), 1);
    EXPECT_EQ(marks->Count(), 3) << "each wheel its own strip";
    EXPECT_FLOAT_EQ(marks->At(2).corners[0].x, 2.9f);
}

TEST_F(SkidMarksTest, TheRingWrapsOldestFirstWithoutAllocating) {
    SkidMarks* marks = Load(8);
    Drive(*marks, 0, 6);  // five quads
    EXPECT_EQ(marks->Count(), 5);
    EXPECT_FLOAT_EQ(marks->At(0).corners[0].z, 0);

    const size_t before = support::AllocationCounter::Count();
    Drive(*marks, 6, 7);  // from z 5 to 12: seven more, twelve in all
    if (support::AllocationCounter::Available()) {
        EXPECT_EQ(support::AllocationCounter::Count() - before, 0u);
    }
    ASSERT_EQ(marks->Count(), 8) << "full";
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(marks->At(i).corners[0].z, static_cast<float>(4 + i)) << i;

    marks->Clear();
    EXPECT_EQ(marks->Count(), 0);
}

}  // namespace
