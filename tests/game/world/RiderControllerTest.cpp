/*
 * Checks how a motorbike's motion, steering, gear changes and collisions reach the driver's
 * animator flags, the handlebar's pose and the passenger figures. Input goes in through the car
 * controller, the body's velocity or a direct collision call; after some frames the results are
 * read from the animator and the transforms. Open loads a new scene each time, so objects must be
 * looked up again after it.
 */
#include "game/world/RiderController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;
using game::RiderController;

// A motorbike with a driver figure (animator on a child), a handlebar at rest 10° pitched and 5°
// turned, and two passenger figures.
const char* kBikeScene = R"({"name": "Rider", "objects": [
    {"name": "Bike", "tag": "Bike", "components": [
        {"type": "CarController"},
        {"type": "RiderController", "driverSteeringParameter": "Steer", "driverShiftingGearParameter": "Gear",
         "driverDangerParameter": "Danger", "driverReversingParameter": "Reverse",
         "riderObjects": ["Passengers/Kid", "Passengers/Lady"], "bikeHandle": "Handle"}],
     "children": [
        {"name": "Driver", "components": [{"type": "Animator"}]},
        {"name": "Handle", "rotation": [10, 5, 0]},
        {"name": "Passengers", "children": [{"name": "Kid", "active": false}, {"name": "Lady", "active": false}]}]}
]})";

class RiderControllerTest : public support::EngineTest {
protected:
    RiderController& Open(const char* json = kBikeScene) {
        LoadScene("Rider", json);
        RunFrames(1);
        return *Current().Find("Bike")->GetComponent<RiderController>();
    }
    engine::Animator& Driver() { return *Current().Find("Bike/Driver")->GetComponent<engine::Animator>(); }
    platform::CarController& Car() { return *Current().Find("Bike")->GetComponent<platform::CarController>(); }
};

// Two thresholds keep the flag from flickering near one speed: it goes on at -2 or below and off
// only above -1. Between them it keeps its last value.
TEST_F(RiderControllerTest, ReversingSwitchesOnAtMinusTwoAndOffOnlyAboveMinusOne) {
    // A body that only the test moves: no car controller drives it, no gravity pulls it.
    Open(R"({"name": "Rider", "objects": [
        {"name": "Bike", "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false},
            {"type": "RiderController", "driverReversingParameter": "Reverse"}],
         "children": [{"name": "Driver", "components": [{"type": "Animator"}]}]}]})");
    auto* body = Current().Find("Bike")->GetComponent<engine::Rigidbody>();
    RunFrames(1);
    struct Step { float forward; bool reversing; };
    // The order matters, as each step starts from the flag the previous one left. -1.5 reads false
    // on the way down but true after -3; -1 still holds the flag, -0.9 drops it, and -1.9 is then
    // not enough to raise it again.
    const Step steps[] = {{0, false},   {-1.5f, false}, {-1.99f, false}, {-2, true},     {-3, true},
                          {-1.5f, true}, {-1, true},     {-0.9f, false},  {-1.9f, false}, {-2.5f, true}, {4, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.forward);
        body->SetVelocity({0, 0, s.forward});
        RunFrames(1);
        // The bike is not rotated, so its forward speed is simply the velocity's z.
        EXPECT_NEAR(Current().Find("Bike")->GetComponent<RiderController>()->directionInput, s.forward, 1e-4f);
        EXPECT_EQ(Driver().GetBool("Reverse"), s.reversing);
    }
}

TEST_F(RiderControllerTest, AHitOfTwoAndAHalfMetresPerSecondRaisesTheDangerFlagForATenthOfASecond) {
    struct Case { Vec3 relative; bool danger; };
    // The limit is inclusive and uses the length of the whole vector: (1.5, 2, 0) has length 2.5
    // and counts, and so does a purely vertical hit.
    for (Case c : {Case{{0, 0, 2.49f}, false}, Case{{0, 0, -2.5f}, true}, Case{{1.5f, 2, 0}, true}, Case{{0, 9, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.relative.Length() << " m/s");
        RiderController& rider = Open();
        // Only the relative velocity is filled in; the two pointers are null, so the handler has
        // to manage without them.
        rider.OnCollisionEnter({nullptr, nullptr, c.relative});
        RunFrames(3);  // 0.05 s
        EXPECT_EQ(Driver().GetBool("Danger"), c.danger);
        // Eight frames in all, about 0.13 s, which is past the 0.1 s the flag stays up.
        RunFrames(5);  // 0.13 s
        EXPECT_FALSE(Driver().GetBool("Danger"));
    }
}

TEST_F(RiderControllerTest, TheDriverFollowsTheSteeringSmoothlyAndFlagsGearChanges) {
    RiderController& rider = Open();
    Car().SetInput(-1, 1, 0);
    RunFrames(1);
    // The parameter moves towards the input instead of jumping: 5 / 60 is about 0.083 per frame,
    // so full lock takes about 0.2 s.
    EXPECT_NEAR(Driver().GetFloat("Steer"), -5.0f / 60, 1e-3f) << "one frame of 5 per second";
    bool sawGearChange = false;
    for (int frame = 0; frame < 60 * 10 && !sawGearChange; ++frame) {
        RunFrames(1);
        // The flag is read in the very frame in which the car reports a change. The loop ends at
        // the first such frame with the flag up, or after 10 s.
        if (Car().IsChangingGear()) sawGearChange = Driver().GetBool("Gear");
    }
    EXPECT_TRUE(sawGearChange);
    EXPECT_NEAR(rider.steerInput, -1, 1e-3f);
    // Covers the whole gear change, the 0.1 s the flag outlasts it, and 0.05 s of margin.
    RunGameSeconds(platform::CarController::kGearChangeSeconds + 0.15);
    EXPECT_FALSE(Driver().GetBool("Gear")) << "down 0.1 s after the change ends";
}

TEST_F(RiderControllerTest, TheHandlebarSnapsBetweenThreePosesWhateverTheSteeringAmount) {
    Open();
    const engine::Transform& handle = Current().Find("Bike/Handle")->GetTransform();
    struct Step { float steer; float turn; };
    // Only the sign of the steering counts: 0.001 turns the bar the full 20 degrees, just as 1
    // does. The turn is added to the resting 5 degrees, giving 25, 5 or -15, and the pitch stays
    // at 10.
    for (Step s : {Step{-1, -20}, Step{0, 0}, Step{0.001f, 20}, Step{1, 20}, Step{-0.001f, -20}, Step{0, 0}}) {
        SCOPED_TRACE(s.steer);
        Car().SetInput(s.steer, 0, 0);
        RunFrames(3);
        EXPECT_LT(engine::AngleBetween(handle.LocalRotation(), engine::Quat::Euler(10, 5 + s.turn, 0)), 0.01f);
    }
}

// Showing the kid does not hide the lady activated before, so figures add up over calls.
TEST_F(RiderControllerTest, ActivateRiderShowsTheChosenFigureAndKeepsTheOthers) {
    RiderController& rider = Open();
    rider.riderIndex = 1;
    rider.ActivateRider();
    rider.riderIndex = 0;
    rider.ActivateRider();
    EXPECT_TRUE(Current().Find("Bike/Passengers/Lady")->ActiveSelf());
    EXPECT_TRUE(Current().Find("Bike/Passengers/Kid")->ActiveSelf());

    // Valid indexes are 0 and 1; 2 is the first one past the list and produces an error line.
    rider.riderIndex = 2;
    rider.ActivateRider();
    EXPECT_EQ(engine::DebugLog::Count("no passenger figure 2 among its 2 riderObjects", engine::LogLevel::Error), 1u);
}

}  // namespace
