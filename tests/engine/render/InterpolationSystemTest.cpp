/*
 * Checks the poses blended for drawing between physics steps, using one falling crate. The fixture
 * loads the scene and runs some frames so that the system has two differing poses to work with.
 * The tests then ask for a drawn pose at a chosen fraction, or move or destroy the crate and check
 * that the system stops answering for it.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/InterpolationSystem.h"
#include "support/EngineTest.h"

namespace {

// A crate falling on Bullet: the renderer draws it between its last two physics poses.
class InterpolationSystemTest : public support::EngineTest {
protected:
    // The base set-up comes first because loading needs its engine. The ten frames let the crate
    // start falling; without them there would be no motion to blend. Both pointers belong to the
    // scene and are only borrowed.
    void SetUp() override {
        EngineTest::SetUp();
        auto& scene = LoadScene("Drop", R"({"name": "Drop", "objects": [
            {"name": "Crate", "position": [0, 20, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
        crate = scene.Find("Crate");
        interpolation = &scene.System<engine::InterpolationSystem>();
        RunFrames(10);
    }
    engine::GameObject* crate = nullptr;
    engine::InterpolationSystem* interpolation = nullptr;
};

TEST_F(InterpolationSystemTest, DrawnPoseRunsFromTheStepBeforeToTheLastOne) {
    engine::Pose from, to, half;
    // The fraction runs from 0, the older pose, to 1, the latest one. The halfway height is the
    // plain mean of the two, so 19.8 and 19.6 would give 19.7.
    ASSERT_TRUE(interpolation->DrawnPose(*crate, 0, from));
    ASSERT_TRUE(interpolation->DrawnPose(*crate, 1, to));
    ASSERT_TRUE(interpolation->DrawnPose(*crate, 0.5f, half));
    EXPECT_FLOAT_EQ(to.position.y, crate->GetTransform().Position().y) << "the whole way is where physics left it";
    EXPECT_GT(from.position.y, to.position.y) << "falling";
    EXPECT_NEAR(half.position.y, (from.position.y + to.position.y) / 2, 1e-4);
    EXPECT_EQ(interpolation->TrackedCount(), 1u);
}

TEST_F(InterpolationSystemTest, ABodyAScriptMovedIsDrawnWhereItIs) {
    crate->GetTransform().SetPosition({5, 3, 0});
    engine::Pose drawn;
    // False means there is no blended pose to use, so drawn is not read afterwards.
    EXPECT_FALSE(interpolation->DrawnPose(*crate, 0.5f, drawn));
}

TEST_F(InterpolationSystemTest, ADestroyedBodyIsForgotten) {
    engine::GameObject::Destroy(crate);
    // Some frames pass before the count is read, and crate must not be used from here on.
    RunFrames(3);
    EXPECT_EQ(interpolation->TrackedCount(), 0u);
}

}  // namespace
