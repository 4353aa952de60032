// Two-bone IK on the figure's arms and legs: a reachable point is reached, one out of reach
// gets the limb stretched straight at it, and the weight blends from the clip's pose.
#include "engine/anim/TwoBoneIk.h"

#include <gtest/gtest.h>

#include "engine/render/ModelLibrary.h"

namespace {

struct Chain {
    const char* upper;
    const char* middle;
    const char* end;
};

engine::Vec3 At(const engine::ModelPose& pose, int node) { return pose.NodeMatrices()[node].Translation(); }

TEST(TwoBoneIkTest, ReachesWhatItCanAndPointsAtWhatItCannot) {
    const engine::Model* person = engine::ModelLibrary::Get("person", CITYCAB_ASSET_DIR);
    ASSERT_NE(person, nullptr);
    const struct {
        Chain chain;
        engine::Vec3 target;
        bool reachable;
    } cases[] = {
        {{"UpperArm_R", "Forearm_R", "Hand_R"}, {0.45f, 1.3f, 0.3f}, true},   // a steering wheel ahead
        {{"UpperArm_L", "Forearm_L", "Hand_L"}, {-0.1f, 1.2f, 0.35f}, true},  // across the chest
        {{"Thigh_L", "Shin_L", "Foot_L"}, {-0.1f, 0.45f, 0.5f}, true},        // a pedal
        {{"UpperArm_R", "Forearm_R", "Hand_R"}, {2.0f, 3.0f, 1.0f}, false},   // out of reach
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain.end);
        engine::ModelPose pose;
        pose.Reset(*person);
        const int upper = person->NodeIndex(c.chain.upper), middle = person->NodeIndex(c.chain.middle),
                  end = person->NodeIndex(c.chain.end);
        const engine::Vec3 rest = At(pose, end);
        engine::TwoBoneIk::Solve(pose, upper, middle, end, c.target, 1.0f);
        const engine::Vec3 hand = At(pose, end), shoulder = At(pose, upper);
        if (c.reachable) {
            EXPECT_LT(engine::Distance(hand, c.target), 0.02f);
        } else {
            const engine::Vec3 along = (c.target - shoulder).Normalized();
            EXPECT_GT((hand - shoulder).Normalized().Dot(along), 0.999f) << "stretched towards the point";
        }
        EXPECT_LT(engine::Distance(At(pose, upper), shoulder), 1e-5f);
        // Half the weight lands between the pose it had and the goal.
        pose.Reset(*person);
        engine::TwoBoneIk::Solve(pose, upper, middle, end, c.target, 0.5f);
        const engine::Vec3 half = At(pose, end);
        EXPECT_GT(engine::Distance(half, rest), 0.02f);
        EXPECT_GT(engine::Distance(half, hand), 0.02f);
    }
}

}  // namespace
