#include "game/world/GuidanceArrow.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// A camera with the arrow hanging in front of it, and two destination markers, of which the
// level shows one at a time.
class GuidanceArrowTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &LoadScene("ArrowProbe", R"({"name": "ArrowProbe", "objects": [
          {"name": "Camera", "position": [0, 5, 0], "rotation": [0, 30, 0], "children": [
            {"name": "Arrow", "position": [0, -1, 6], "components": [{"type": "GuidanceArrow"}]}]},
          {"name": "East", "position": [100, 0, 0], "components": [{"type": "DestinationMarker"}]},
          {"name": "South", "active": false, "position": [0, 0, -100], "components": [{"type": "DestinationMarker"}]}
        ]})");
        RunFrames(1);
    }
    engine::Vec3 ArrowHeading() { return scene->Find("Camera/Arrow")->GetTransform().Forward(); }

    engine::Scene* scene = nullptr;
};

TEST_F(GuidanceArrowTest, PointsFlatAtTheMarkerInPlayAndFollowsTheNextOne) {
    const engine::Vec3 toEast = (engine::Vec3{100, 0, 0} - scene->Find("Camera/Arrow")->GetTransform().Position());
    engine::Vec3 flat{toEast.x, 0, toEast.z};
    const engine::Vec3 heading = ArrowHeading();
    EXPECT_NEAR(heading.y, 0, 1e-4f) << "the arrow stays level whatever the camera's pitch";
    EXPECT_GT(heading.Dot(flat.Normalized()), 0.999f);

    // The first destination is reached: its marker goes, the next one shows.
    scene->Find("East")->SetActive(false);
    scene->Find("South")->SetActive(true);
    RunFrames(1);
    const engine::Vec3 toSouth = engine::Vec3{0, 0, -100} - scene->Find("Camera/Arrow")->GetTransform().Position();
    EXPECT_GT(ArrowHeading().Dot(engine::Vec3{toSouth.x, 0, toSouth.z}.Normalized()), 0.999f);

    // With no marker at all the arrow keeps its last heading.
    scene->Find("South")->SetActive(false);
    const engine::Vec3 before = ArrowHeading();
    RunFrames(2);
    EXPECT_GT(ArrowHeading().Dot(before), 0.9999f);
}

}  // namespace
