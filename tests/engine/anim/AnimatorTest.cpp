/*
 * Drives an Animator as a script would, through triggers, typed parameters and IK goals, and reads
 * back what it kept. The IK tests put recording components beside it on one object, and each IK
 * callback adds a line to a list shared by the whole process. The fixture empties that list before
 * each test, so the order and number of entries can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/DebugLog.h"
#include "support/EngineTest.h"

using engine::Animator;
using engine::AvatarIKGoal;

namespace {

// Poses a hand in the IK pass, the way a driver script puts a hand on the wheel.
class HandPoser : public engine::Component {
    CC_COMPONENT(HandPoser)
public:
    // One list serves all instances, so calls to different components on an object land in a
    // single sequence that shows their order.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnAnimatorIK(int layer) override {
        // Recorded before the Animator is looked up, so a call counts even on an object that has
        // none.
        Calls().push_back(label + ":" + std::to_string(layer));
        if (auto* animator = GetComponent<Animator>()) {
            animator->SetIKPosition(AvatarIKGoal::RightHand, {0.3f, 1.1f, 0.4f});
            // Twice the full weight on purpose: the IK test reads back 1.0, which shows that the
            // setter or the getter clamps it.
            animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 2.0f);
        }
    }
    std::string label;
};

class AnimatorTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HandPoser::Calls().clear();
    }
    HandPoser* AddPoser(engine::GameObject* o, const std::string& label) {
        auto* poser = o->AddComponent<HandPoser>();
        poser->label = label;
        return poser;
    }
};

TEST_F(AnimatorTest, TriggerStaysSetUntilReset) {
    auto* animator = NewScene().CreateObject("Customer")->AddComponent<Animator>();
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
    animator->SetTrigger("Wave");
    // Set twice but reset once below: triggers are flags, not counters. The frames in between show
    // that time alone does not use one up.
    animator->SetTrigger("Wave");
    RunFrames(3);
    EXPECT_TRUE(animator->IsTriggerSet("Wave"));
    animator->ResetTrigger("Wave");
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
}

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUnknownOnesReadAsZero) {
    auto* animator = NewScene().CreateObject("Customer")->AddComponent<Animator>();
    animator->SetBool("Sitting", true);
    animator->SetInteger("Seat", 2);
    animator->SetFloat("WalkSpeed", 1.5f);
    EXPECT_TRUE(animator->GetBool("Sitting"));
    EXPECT_EQ(animator->GetInteger("Seat"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkSpeed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);

    animator->SetFloat("Seat", 7.0f);  // a float under an integer's name is a script bug
    EXPECT_EQ(animator->GetInteger("Seat"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Seat"), 0);
    // The write and the read above both use the wrong type, yet exactly one message is expected.
    EXPECT_EQ(engine::DebugLog::Count("parameter Seat is a integer, not a float"), 1u);
}

TEST_F(AnimatorTest, IKPassCallsEveryEnabledComponentInOrderEachFrame) {
    auto* driver = NewScene().CreateObject("Driver");
    // One poser goes in before the Animator and one after it, so the pass has to reach components
    // on both sides of it.
    AddPoser(driver, "before");
    auto* animator = driver->AddComponent<Animator>();
    AddPoser(driver, "after");
    AddPoser(driver, "disabled")->SetEnabled(false);

    RunFrames(1);
    EXPECT_TRUE(HandPoser::Calls().empty()) << "no IK pass unless ikPass is on";

    animator->ikPass = true;
    RunFrames(2);
    // Two frames times two enabled posers give four entries, all for layer 0; the disabled poser
    // leaves none.
    EXPECT_EQ(HandPoser::Calls(), (std::vector<std::string>{"before:0", "after:0", "before:0", "after:0"}));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), (engine::Vec3{0.3f, 1.1f, 0.4f}));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);

    animator->SetEnabled(false);
    // Emptied after the switch-off, because the four entries from the earlier frames would
    // otherwise hide whether the next frame adds more.
    HandPoser::Calls().clear();
    RunFrames(1);
    EXPECT_TRUE(HandPoser::Calls().empty());
}

TEST_F(AnimatorTest, FieldsComeFromTheSceneFile) {
    auto& scene = LoadScene("Anim", R"({"name": "Anim", "objects": [{"name": "Customer", "components": [
        {"type": "Animator", "controller": "customer", "speed": 1.25, "applyRootMotion": true, "ikPass": true}]}]})");
    auto* animator = scene.Find("Customer")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller, "customer");
    EXPECT_FLOAT_EQ(animator->speed, 1.25f);
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_TRUE(animator->ikPass);
}

}  // namespace
