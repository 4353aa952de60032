/*
 * Hands made-up collisions to the feedback component and checks the rumble, camera shake and
 * sparks that follow. A scrape gives none of them, and harder blows give stronger rumble and more
 * sparks. A cool-down swallows hits that follow closely, so the tests let a second pass before
 * each blow that must count. Rumble's counters are shared by the whole program, so they are reset
 * before and after each test.
 */
#include "platform/vehicle/HardHitFeedback.h"

#include <gtest/gtest.h>

#include "engine/input/Rumble.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;

// A parked taxi with the feedback, and the follow camera behind it.
class HardHitFeedbackTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Rumble::Reset();
        NewScene();
        engine::GameObject* taxi = Current().CreateObject("Taxi");
        auto* car = taxi->AddComponent<platform::CarController>();
        feedback = taxi->AddComponent<platform::HardHitFeedback>();
        sparks = Current().CreateObject("Sparks", taxi)->AddComponent<engine::ParticleSystem>();
        // With its own emission off, particles in the system can only come from a hit.
        sparks->emitting = false;
        feedback->sparks.Reset(sparks);
        camera = Current().CreateObject("Camera")->AddComponent<platform::FollowCamera>();
        camera->SetTarget(car);
        RunFrames(2);
    }
    void TearDown() override {
        engine::Rumble::Reset();
        EngineTest::TearDown();
    }
    // Calls the handler directly, without a physics step, so results can be read at once. Pass a
    // unit direction, or the speed is scaled by its length.
    void Hit(float speed, const Vec3& direction = {1, 0, 0}) {
        engine::Collision c;
        c.relativeVelocity = direction * speed;
        feedback->OnCollisionEnter(c);
    }
    platform::HardHitFeedback* feedback = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    platform::FollowCamera* camera = nullptr;
};

TEST_F(HardHitFeedbackTest, AHardHitShakesTheViewBrieflyAndRumblesByItsForce) {
    Hit(3);  // a scrape
    EXPECT_EQ(engine::Rumble::Requests(), 0);
    EXPECT_FALSE(camera->IsShaking());

    const Vec3 steady = camera->GetTransform().Position();
    Hit(20);
    EXPECT_EQ(engine::Rumble::Requests(), 1);
    EXPECT_FLOAT_EQ(engine::Rumble::LastStrength(), 1.0f);
    EXPECT_TRUE(camera->IsShaking());
    RunFrames(3);
    EXPECT_GT(engine::Distance(camera->GetTransform().Position(), steady), 0.01f) << "the view shakes";
    // Only three frames after the first blow, so still inside the cool-down.
    Hit(20);
    EXPECT_EQ(engine::Rumble::Requests(), 1) << "the same crash settling";

    // Outlasts both the shake and the cool-down, so the next hit counts as a new one.
    RunGameSeconds(1);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_LT(engine::Distance(camera->GetTransform().Position(), steady), 0.01f) << "and comes back to rest";
    Hit(8);
    EXPECT_EQ(engine::Rumble::Requests(), 2);
    EXPECT_LT(engine::Rumble::LastStrength(), 0.6f) << "a lighter blow, a lighter rumble";
}

// The taxi stands at the origin heading +z; its box reaches 0.9 m to the sides, 2.2 m fore and aft.
TEST_F(HardHitFeedbackTest, SparksFlyFromTheSideThatTookTheBlowByItsForce) {
    Hit(3);
    EXPECT_TRUE(sparks->Particles().empty()) << "a scrape throws none";
    struct Case { Vec3 towardsHit; Vec3 edge; };
    size_t hardest = 0;
    // In the last case the vertical part is ignored, leaving (1, 0, -1). Going out along that
    // diagonal meets the side at 0.9 before the tail at 2.2, so the edge is (0.9, 0.5, -0.9).
    for (Case c : {Case{{0, 0, 1}, {0, 0.5f, 2.2f}}, Case{{-1, 0, 0}, {-0.9f, 0.5f, 0}},
                   Case{{1, -3, -1}, {0.9f, 0.5f, -0.9f}}}) {
        SCOPED_TRACE(c.towardsHit.x);
        sparks->Clear();
        RunGameSeconds(1);  // past the cool-down
        // Normalized so that the slanting case still strikes at 20, the speed that throws the full
        // sparkCount.
        Hit(20, c.towardsHit.Normalized());
        EXPECT_LT(engine::Distance(sparks->GetTransform().Position(), c.edge), 1e-3f);
        hardest = sparks->Particles().size();
        EXPECT_EQ(hardest, static_cast<size_t>(feedback->sparkCount));
    }
    sparks->Clear();
    RunGameSeconds(1);
    // Compared with the count left in hardest by the last full-force case.
    Hit(8);
    EXPECT_GT(sparks->Particles().size(), 0u);
    EXPECT_LT(sparks->Particles().size(), hardest) << "a lighter blow, fewer sparks";
}

}  // namespace
