/*
 * Plays the end of a stunt course: crossing the line starts a flight under constant force seen by
 * the end camera, then come fireworks at the follow camera, and last the win dialog with its
 * coins. SetUp hands the car to the vehicle manager before it activates the finish, because the
 * finish picks the vehicle up when it starts. The tests then step through real time and compare
 * the car's body, its force, both cameras and the trace at the edges of each phase.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/StuntFinishLine.h"
#include "game/world/CollectibleFixture.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

using engine::Time;

// A stunt course's end: the vehicle manager with its follow camera (the fireworks rig as the
// camera's first child) and the finish's end camera, a vehicle on the ground with its constant
// force off, and the finish, inactive until the test has handed the vehicle to the manager.
const char* kFinish = R"(
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
    {"name": "Car", "tag": "Bike", "position": [0, 0.8, -20], "components": [
        {"type": "CarController"},
        {"type": "Rigidbody", "mass": 1200},
        {"type": "BoxCollider", "size": [2, 1.5, 4]},
        {"type": "ConstantForce", "force": [0, 0, 6000], "enabled": false}]},
    {"name": "FollowCam", "components": [{"type": "FollowCamera", "target": "/Car"}], "children": [
        {"prefab": "prefabs/collectibles/CameraFireworks.json"}]},
    {"name": "VehicleManager", "components": [
        {"type": "VehicleManagerController", "followCamera": "/FollowCam", "endCamera": "/Finish/EndCamera"}]},
    {"name": "Finish", "active": false, "prefab": "prefabs/collectibles/StuntFinish.json", "position": [0, 0, 0]})";

class StuntFinishLineTest : public support::CollectibleFixture {
protected:
    void SetUp() override {
        CollectibleFixture::SetUp();
        // A known balance before the course, so that the reward of 100 shows as 350 at the end.
        engine::Prefs().SetInt("MyCoins", 250);
        Open(kFinish);
        // Must come before the finish is activated, or there would be no vehicle for it to take.
        game::VehicleManagerController::current->currentTaxiObject.Reset(Current().Find("Car"));
        Current().Find("Finish")->SetActive(true);
        RunFrames(30);  // the finish starts and takes the vehicle; the car settles on the ground
        Current().Find("Finish/EndCamera")->SetActive(false);  // as the manager leaves it after the spawn
    }
    void TearDown() override {
        // Restores the clock here rather than at the end of a test, so it also happens when an
        // assertion ends the test early.
        Time::SetTimeScale(1);
        CollectibleFixture::TearDown();
    }
    // Calls the trigger handler directly with the car's collider. The car stays where it settled,
    // and the moment of crossing does not depend on how it drives.
    void CrossTheLine() {
        engine::GameObject* car = Current().Find("Car");
        Current().Find("Finish")->GetComponent<game::StuntFinishLine>()->OnTriggerEnter(
            car->GetComponent<engine::BoxCollider>());
    }
    // Counts frames of 1/60 s whatever the time scale, which lets the slowed test tell real time
    // from game time.
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    engine::Rigidbody& Body() { return *Current().Find("Car")->GetComponent<engine::Rigidbody>(); }
    engine::ConstantForce& Push() { return *Current().Find("Car")->GetComponent<engine::ConstantForce>(); }
    platform::FollowCamera& Camera() { return *Current().Find("FollowCam")->GetComponent<platform::FollowCamera>(); }
    engine::GameObject& EndCamera() { return *Current().Find("Finish/EndCamera"); }
    engine::GameObject& Fireworks() { return *Current().Find("FollowCam/CameraEffects/FireworksMount/Fireworks"); }
};

TEST_F(StuntFinishLineTest, TheFinishTakesTheVehicleAndTheFireworksBelowTheFollowCamera) {
    auto& finish = *Current().Find("Finish")->GetComponent<game::StuntFinishLine>();
    EXPECT_EQ(finish.finishingVehicle.Get(), Current().Find("Car"));
    EXPECT_EQ(finish.fireworks.Get(), &Fireworks());
}

// A slowed world (0.5) shows that both waits are real time: 4 s of flight, 3 s of fireworks.
TEST_F(StuntFinishLineTest, FlightUnderConstantForceThenFireworksThenTheWin) {
    // At this scale a wait in game time would take twice as long, 8 s for the flight instead of 4
    // s.
    Time::SetTimeScale(0.5f);
    CrossTheLine();
    EXPECT_TRUE(EndCamera().ActiveSelf());
    EXPECT_EQ(Camera().Target(), nullptr) << "the follow camera holds its place";
    EXPECT_FALSE(Body().useGravity);
    EXPECT_TRUE(Push().Enabled());

    RunRealSeconds(3.9);
    EXPECT_FALSE(Body().useGravity);
    // A force of 6000 on a mass of 1200 accelerates by 5 m/s each second. The 3.9 real seconds are
    // 1.95 game seconds, so up to about 9.75 m/s is possible and the limit of 1 leaves ample room.
    EXPECT_GT(Body().Velocity().z, 1.0f) << "the constant force carries the vehicle on";
    EXPECT_FALSE(Fireworks().ActiveSelf());

    // Now at 4.1 s, just past the flight. Gravity, the force, the camera target and the end camera
    // all change back together, and the fireworks start.
    RunRealSeconds(0.2);
    EXPECT_TRUE(Body().useGravity);
    EXPECT_FALSE(Push().Enabled());
    EXPECT_EQ(Camera().Target(), Current().Find("Car")->GetComponent<platform::CarController>());
    EXPECT_TRUE(Current().Find("Car")->GetComponent<platform::CarController>()->Enabled());
    EXPECT_FALSE(EndCamera().ActiveSelf());
    EXPECT_TRUE(Fireworks().ActiveSelf());
    EXPECT_EQ(Raised("event GameDelegates.ShowLevelSuccessDialog"), 0);

    // 6.9 s after the crossing, just short of the 7 s that flight and fireworks take together; the
    // next 0.2 s go past it.
    RunRealSeconds(2.8);
    EXPECT_TRUE(Fireworks().ActiveSelf());
    RunRealSeconds(0.2);
    EXPECT_FALSE(Fireworks().ActiveSelf());
    EXPECT_EQ(Raised("event GameDelegates.ShowLevelSuccessDialog"), 1);
    EXPECT_EQ(Raised("event GameDelegates.UpdateCoinBar 100"), 1);
    EXPECT_TRUE(CompleteDialogShown());
    // 250 from SetUp plus the 100 announced to the coin bar.
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins", 0), 350);
}

TEST_F(StuntFinishLineTest, OnlyThePlayersVehicleFinishes) {
    Current().Find("Finish")->GetComponent<game::StuntFinishLine>()->OnTriggerEnter(
        Current().Find("Walker")->GetComponent<engine::BoxCollider>());
    // Flight and fireworks last 7 s together, so after 8 s a finish set off by the walker would
    // have raised the dialog.
    RunRealSeconds(8);
    EXPECT_TRUE(Body().useGravity);
    EXPECT_EQ(Raised("event GameDelegates.ShowLevelSuccessDialog"), 0);
}

}  // namespace
