#include "platform/vehicle/HardHitFeedback.h"

#include <gtest/gtest.h>

#include "engine/input/Rumble.h"
#include "engine/physics/Collider.h"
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
        camera = Current().CreateObject("Camera")->AddComponent<platform::FollowCamera>();
        camera->SetTarget(car);
        RunFrames(2);
    }
    void TearDown() override {
        engine::Rumble::Reset();
        EngineTest::TearDown();
    }
    void Hit(float speed) {
        engine::Collision c;
        c.relativeVelocity = {speed, 0, 0};
        feedback->OnCollisionEnter(c);
    }
    platform::HardHitFeedback* feedback = nullptr;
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
    Hit(20);
    EXPECT_EQ(engine::Rumble::Requests(), 1) << "the same crash settling";

    RunGameSeconds(1);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_LT(engine::Distance(camera->GetTransform().Position(), steady), 0.01f) << "and comes back to rest";
    Hit(8);
    EXPECT_EQ(engine::Rumble::Requests(), 2);
    EXPECT_LT(engine::Rumble::LastStrength(), 0.6f) << "a lighter blow, a lighter rumble";
}

}  // namespace
