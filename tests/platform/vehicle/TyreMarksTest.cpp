// Tyre marks and smoke on the condition the squeal has: a hand brake at speed (or a slide) on the
// ground lays two strips behind the rear wheels and smokes; driving straight leaves nothing.
#include "platform/vehicle/TyreMarks.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "platform/vehicle/CarController.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;

// Builds a taxi with no collider, rigidbody or ground object, so the controller drives here
// without a simulated body.
class TyreMarksTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NewScene();
        engine::GameObject* taxi = Current().CreateObject("Taxi");
        car = taxi->AddComponent<platform::CarController>();
        marks = taxi->AddComponent<platform::TyreMarks>();
        set = Current().CreateObject("SkidMarks", taxi)->AddComponent<engine::SkidMarks>();
        marks->marks.Reset(set);
        // The sign of x sorts the wheels and their smoke into the left and right slots.
        for (float x : {-0.8f, 0.8f}) {
            engine::GameObject* wheel = Current().CreateObject(x < 0 ? "RearLeft" : "RearRight", taxi);
            wheel->GetTransform().SetLocalPosition({x, car->wheelRadius, -1.3f});
            auto* smoke = Current().CreateObject("Smoke", wheel)->AddComponent<engine::ParticleSystem>();
            // Emission starts switched off, so particles seen later mean that it was turned on
            // during the drive.
            smoke->emitting = false;
            (x < 0 ? marks->rearLeft : marks->rearRight).Reset(wheel);
            (x < 0 ? marks->leftSmoke : marks->rightSmoke).Reset(smoke);
            smokes.push_back(smoke);
        }
        RunFrames(1);
    }
    platform::CarController* car = nullptr;
    platform::TyreMarks* marks = nullptr;
    engine::SkidMarks* set = nullptr;
    std::vector<engine::ParticleSystem*> smokes;
};

TEST_F(TyreMarksTest, AHandBrakeAtSpeedMarksTheRoadAndSmokesAStraightDriveDoesNot) {
    car->SetInput(0, 1, 0);
    RunGameSeconds(3);
    EXPECT_FALSE(marks->Sliding());
    EXPECT_EQ(set->Count(), 0);
    for (auto* smoke : smokes) EXPECT_TRUE(smoke->Particles().empty());

    car->SetInput(0, 0, 1);
    RunGameSeconds(0.25);
    EXPECT_TRUE(marks->Sliding()) << "at " << car->SpeedKmh() << " km/h";
    // Fatal, because without marks the loop below would have nothing to look at and the strips
    // would match as 0 and 0.
    ASSERT_GT(set->Count(), 2);
    for (auto* smoke : smokes) EXPECT_FALSE(smoke->Particles().empty());
    // Two strips on the road, a track apart, under the rear wheels.
    float left = 0, right = 0;
    // The car drove straight along x = 0, so the sign of a corner's x tells which strip it belongs
    // to; equal counts mean that both wheels marked in step.
    for (int i = 0; i < set->Count(); ++i) {
        const Vec3& corner = set->At(i).corners[0];
        EXPECT_NEAR(corner.y, engine::SkidMarks::kLift, 0.01f);
        (corner.x < 0 ? left : right) += 1;
    }
    EXPECT_EQ(left, right);
    if (support::AllocationCounter::Available()) {
        // Taken soon after the slide began, with the brake still on. The counter covers the whole
        // binary, so nothing else may allocate between the two readings.
        const size_t before = support::AllocationCounter::Count();
        RunFrames(5);
        EXPECT_EQ(support::AllocationCounter::Count() - before, 0u) << "marking and smoking allocate nothing";
    }

    RunGameSeconds(3);  // stopped
    EXPECT_FALSE(marks->Sliding());
    // The baseline is read once the car has stood still, so a single mark laid in the next half
    // second shows up.
    const int laid = set->Count();
    RunGameSeconds(0.5);
    EXPECT_EQ(set->Count(), laid) << "no more marks standing still";
    for (auto* smoke : smokes) EXPECT_FALSE(smoke->emitting);
}

}  // namespace
