// The figure's clips on its skin: walking moves the feet and blends back, a clip holds its
// ends when not looping, and posing allocates nothing.
#include "engine/anim/ClipSampler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ModelLibrary.h"
#include "support/AllocationCounter.h"

namespace {

const engine::Model& Person() {
    const engine::Model* model = engine::ModelLibrary::Get("person", CITYCAB_ASSET_DIR);
    EXPECT_NE(model, nullptr);
    return *model;
}

// The first vertex carried by the named joint.
const engine::MeshVertex& VertexOf(const engine::Model& model, const char* joint) {
    // A vertex refers to its joints by position in the bones array, not by node index, so the node
    // is first matched to a bone. Only a vertex with its whole weight on its first joint will do:
    // it follows that joint alone, with no pull from a neighbouring one.
    const int node = model.NodeIndex(joint);
    for (size_t b = 0; b < model.bones.size(); ++b)
        if (model.bones[b].node == node)
            for (const auto& v : model.parts[0].mesh.vertices)
                if (static_cast<size_t>(v.joints[0]) == b && v.weights[0] == 1) return v;
    // This records the failure without leaving the function, which still has to return a
    // reference, hence the first vertex below.
    ADD_FAILURE() << "no vertex on " << joint;
    return model.parts[0].mesh.vertices[0];
}

TEST(ClipSamplerTest, WalkingMovesASkinnedFootAndFullWeightReplacesThePose) {
    const engine::Model& person = Person();
    const engine::MeshVertex& foot = VertexOf(person, "Foot_L");
    const auto& walk = person.clips[person.ClipIndex("Walk")];
    engine::ModelPose pose;
    pose.Reset(person);
    const engine::Vec3 rest = pose.Skin(foot);
    EXPECT_NEAR(rest.x, foot.px, 1e-4f) << "the rest pose leaves vertices where they are";
    EXPECT_NEAR(rest.y, foot.py, 1e-4f);
    // At full weight the sample replaces what the pose held, so the samples in this test follow
    // each other without a Reset.
    engine::ClipSampler::Sample(person, walk, 0.0f, true, 1.0f, pose);
    const engine::Vec3 back = pose.Skin(foot);
    engine::ClipSampler::Sample(person, walk, 0.5f, true, 1.0f, pose);
    const engine::Vec3 forward = pose.Skin(foot);
    EXPECT_GT(engine::Distance(back, forward), 0.3f) << "a stride moves the foot by tens of centimetres";
    EXPECT_NEAR(forward.x, back.x, 0.05f) << "legs swing fore and aft, not sideways";
    // A loop wraps: a full period later it is the same pose.
    engine::ClipSampler::Sample(person, walk, 1.5f, true, 1.0f, pose);
    // 1.5 s wraps round to the 0.5 s pose sampled before; the small tolerance leaves room for
    // rounding in the wrapped time.
    EXPECT_NEAR(engine::Distance(pose.Skin(foot), forward), 0, 1e-3f);
}

TEST(ClipSamplerTest, HalfWeightBlendsBetweenPosesAndNonLoopingClipsHoldTheirEnds) {
    const engine::Model& person = Person();
    const engine::MeshVertex& hand = VertexOf(person, "Hand_R");
    const auto& wave = person.clips[person.ClipIndex("Wave")];
    engine::ModelPose pose;
    pose.Reset(person);
    const engine::Vec3 rest = pose.Skin(hand);
    engine::ClipSampler::Sample(person, wave, 0.0f, false, 1.0f, pose);
    const engine::Vec3 raised = pose.Skin(hand);
    EXPECT_GT(raised.y, rest.y + 0.8f) << "waving lifts the hand above the head";
    // A half-weight sample blends with whatever the pose holds. Without this Reset it would blend
    // the raised hand with itself and never land in between.
    pose.Reset(person);
    engine::ClipSampler::Sample(person, wave, 0.0f, false, 0.5f, pose);
    const engine::Vec3 half = pose.Skin(hand);
    // The hand swings on rotating joints, so half weight need not put it at half height. The test
    // asks only for 0.2 of clearance from either end.
    EXPECT_GT(half.y, rest.y + 0.2f);
    EXPECT_LT(half.y, raised.y - 0.2f);
    pose.Reset(person);
    // Far past the end of the clip, a non-looping sample must give the same pose as one taken at
    // exactly the clip's duration.
    engine::ClipSampler::Sample(person, wave, 100.0f, false, 1.0f, pose);
    const engine::Vec3 end = pose.Skin(hand);
    engine::ClipSampler::Sample(person, wave, wave.duration, false, 1.0f, pose);
    EXPECT_NEAR(engine::Distance(pose.Skin(hand), end), 0, 1e-4f);
}

TEST(ClipSamplerTest, SamplingAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns operator new";
    const engine::Model& person = Person();
    engine::ModelPose pose;
    pose.Reset(person);
    // The matrices go into a stack array of the largest size a model may need, so the output
    // buffer takes nothing from the heap.
    engine::Mat4 bones[engine::Model::kMaxBones];
    // Counted from here, after the model is loaded and the pose is set up, so only sampling, the
    // clip lookup and the bone matrices are measured.
    const size_t before = support::AllocationCounter::Count();
    for (int i = 0; i < 10; ++i) {
        engine::ClipSampler::Sample(person, person.clips[person.ClipIndex("Walk")], i * 0.1f, true, 1.0f, pose);
        pose.BoneMatrices(bones);
    }
    EXPECT_EQ(support::AllocationCounter::Count() - before, 0u);
}

}  // namespace
