// The body of a car on physics leans on its springs: nose up while it speeds up, down while it
// brakes, rolled out of a turn, level again once steady, and never past its limits.
#include "platform/vehicle/WheelVisuals.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineTest.h"

namespace {

class WheelVisualsTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NewScene();
        engine::GameObject* ground = Current().CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
        engine::GameObject* taxi = Current().CreateObject("Taxi");
        taxi->GetTransform().SetPosition({0, 1, 0});
        car = taxi->AddComponent<platform::CarController>();
        auto* box = taxi->AddComponent<engine::BoxCollider>();
        box->center = {0, 0.7f, 0};
        box->size = {1.8f, 1.4f, 4};
        taxi->AddComponent<engine::Rigidbody>()->mass = car->mass;
        body = Current().CreateObject("Body", taxi);
        visuals = body->AddComponent<platform::WheelVisuals>();
        RunGameSeconds(1);  // settled on the road
    }
    // How far the body's nose and right side point up (sines of the pitch and roll).
    float NoseUp() const { return body->GetTransform().Forward().y; }
    float RightUp() const { return body->GetTransform().Right().y; }

    platform::CarController* car = nullptr;
    engine::GameObject* body = nullptr;
    platform::WheelVisuals* visuals = nullptr;
};

TEST_F(WheelVisualsTest, TheBodyPitchesWithSpeedingAndBrakingAndRollsOutOfATurn) {
    EXPECT_NEAR(NoseUp(), 0, 0.01f) << "standing";
    car->SetInput(0, 1, 0);
    RunGameSeconds(0.8);
    EXPECT_GT(NoseUp(), 0.01f) << "speeding up";
    RunGameSeconds(2.5);
    car->SetInput(0, 0, 1);
    RunGameSeconds(0.5);
    EXPECT_LT(NoseUp(), -0.01f) << "braking";
    RunGameSeconds(4);
    EXPECT_NEAR(NoseUp(), 0, 0.01f) << "stopped";

    for (float steer : {0.6f, -0.6f}) {
        SCOPED_TRACE(steer);
        car->SetInput(steer, 0.6f, 0);
        RunGameSeconds(3);
        EXPECT_GT(RightUp() * steer, 0.01f) << "rolled away from the turn at " << car->SpeedKmh() << " km/h";
        EXPECT_LE(std::abs(visuals->RollDegrees()), platform::WheelVisuals::kMaxRoll);
        car->SetInput(0, 0, 1);
        RunGameSeconds(5);
    }
}

}  // namespace
