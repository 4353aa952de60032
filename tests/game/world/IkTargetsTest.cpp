/*
 * Checks how hand targets reach the animator as IK goals. Open builds a figure whose two hand
 * targets hang under a turned rail and runs one frame, in which the goals are set; the tests then
 * read weights and poses back from the animator. No foot targets are given, so the feet show what
 * a goal without a target gets.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/math/Quat.h"
#include "support/EngineTest.h"

namespace {

using engine::AvatarIKGoal;

class IkTargetsTest : public support::EngineTest {
protected:
    // The animator belongs to the scene loaded here, so it must not be used after another Open.
    engine::Animator& Open(bool ikActive) {
        // The hand targets sit under a moved and turned parent: goals take world poses.
        LoadScene("Figure", std::string(R"({"name": "Figure", "objects": [
            {"name": "Figure", "components": [{"type": "Animator", "ikPass": true},
                {"type": "IkTargets", "ikActive": )") + (ikActive ? "true" : "false") + R"(, "leftHand": "/Rail/Left", "rightHand": "/Rail/Right"}]},
            {"name": "Rail", "position": [10, 1, 0], "rotation": [0, 90, 0], "children": [
                {"name": "Left", "position": [0, 0.5, -0.4], "rotation": [0, 0, 30]},
                {"name": "Right", "position": [0, 0.5, 0.4], "rotation": [0, 0, -30]}]}
        ]})");
        RunFrames(1);
        return *Current().Find("Figure")->GetComponent<engine::Animator>();
    }
};

TEST_F(IkTargetsTest, WithOnlyHandTargetsAllFourWeightsAreFullAndOnlyTheHandsArePosed) {
    engine::Animator& animator = Open(true);
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightHand}) {
        EXPECT_EQ(animator.GetIKPositionWeight(goal), 1) << static_cast<int>(goal);
        EXPECT_EQ(animator.GetIKRotationWeight(goal), 1) << static_cast<int>(goal);
    }
    struct Hand {
        AvatarIKGoal goal;
        const char* target;
    };
    for (Hand h : {Hand{AvatarIKGoal::LeftHand, "Rail/Left"}, Hand{AvatarIKGoal::RightHand, "Rail/Right"}}) {
        const engine::Transform& t = Current().Find(h.target)->GetTransform();
        // Compared by distance and angle with a small tolerance, since the world pose is worked
        // out through the parent's rotation.
        EXPECT_LT(engine::Distance(animator.GetIKPosition(h.goal), t.Position()), 1e-4f) << h.target;
        EXPECT_LT(engine::AngleBetween(animator.GetIKRotation(h.goal), t.Rotation()), 0.01f) << h.target;
    }
    // The rail's 90 degree turn about y carries the local z of -0.4 over to x, so the hand is at
    // 10 - 0.4 = 9.6. A goal taken from the local position would read 0.
    EXPECT_NEAR(animator.GetIKPosition(AvatarIKGoal::LeftHand).x, 9.6f, 1e-4) << "the rail's turn moved it";
    for (AvatarIKGoal foot : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        // Full weight but no target: the pose stays at the origin without rotation.
        EXPECT_EQ(animator.GetIKPosition(foot), engine::Vec3{});
        EXPECT_EQ(animator.GetIKRotation(foot), engine::Quat::Identity());
    }
}

TEST_F(IkTargetsTest, PosingSwitchedOffLeavesTheGoalsAlone) {
    // Both targets are still assigned, so the zero weight is due to the switch alone.
    engine::Animator& animator = Open(false);
    EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftHand), engine::Vec3{});
}

}  // namespace
