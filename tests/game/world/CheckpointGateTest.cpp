/*
 * Moves the player's vehicle and a walking figure into trigger objects and checks who sets them
 * off: the gate answers the vehicle, the greeting text the walker. Each test sends the wrong
 * visitor first.
 */
#include <gtest/gtest.h>

#include "game/world/CollectibleFixture.h"

namespace {

class CheckpointGateTest : public support::CollectibleFixture {};

TEST_F(CheckpointGateTest, TheGateSoundsOnceAndIsGone) {
    Open(R"({"name": "Gate", "prefab": "prefabs/collectibles/Checkpoint.json", "position": [0, 0, 0]})");
    Move("Walker", "Gate");  // not the player's vehicle
    EXPECT_TRUE(Current().Find("Gate")->ActiveSelf());

    DriveInto("Gate");
    EXPECT_EQ(Raised("event SoundDelegate.CheckpointSound"), 1);
    EXPECT_FALSE(Current().Find("Gate")->ActiveSelf());
    // Leaves and returns, so a gate that still reacted would raise the count to 2.
    DriveAway();
    DriveInto("Gate");
    EXPECT_EQ(Raised("event SoundDelegate.CheckpointSound"), 1);
}

// The checkpoint text for a figure on foot: shown for 2 s of game time, never for the vehicle.
TEST_F(CheckpointGateTest, AFigureOnFootSeesTheCheckpointTextForTwoSeconds) {
    Open(R"({"name": "Greeter", "position": [0, 0, 0], "components": [
                {"type": "CheckpointGreeting", "checkpointText": "Text"},
                {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}],
             "children": [{"name": "Text", "active": false}]})");
    engine::GameObject& text = *Current().Find("Greeter/Text");
    DriveInto("Greeter");
    EXPECT_FALSE(text.ActiveSelf());
    DriveAway();
    Move("Walker", "Greeter");
    EXPECT_TRUE(text.ActiveSelf());
    // Waiting 1.9 s and then 0.2 s more puts the two checks on either side of the 2 s.
    RunGameSeconds(1.9);
    EXPECT_TRUE(text.ActiveSelf());
    RunGameSeconds(0.2);
    EXPECT_FALSE(text.ActiveSelf());
}

}  // namespace
