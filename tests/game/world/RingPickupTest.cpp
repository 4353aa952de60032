/*
 * Drives a vehicle through a row of rings and checks the chime, the hidden ring, the HUD count and
 * the completion of the course. Each ring raises the shared count on the HUD, and the ring that
 * brings it to the level's total starts a three second wait before the complete dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/world/CollectibleFixture.h"

namespace {

std::string Rings(int count) {
    std::string json;
    // Rings stand 30 m apart along z so that they are met one at a time. The comma goes before
    // each ring but the first, which keeps the list valid JSON and gives an empty string for a
    // count of 0.
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"name": "Ring_)" + std::to_string(i) +
                R"(", "prefab": "prefabs/collectibles/Ring.json", "position": [0, 2, )" + std::to_string(30 * i) +
                R"(], "overrides": {"RingPickup": {"hud": "/HUD"}}})";
    return json;
}

class RingPickupTest : public support::CollectibleFixture {
protected:
    void PassRings(int count) {
        for (int i = 0; i < count; ++i) DriveInto("Ring_" + std::to_string(i));
    }
    long Completions() { return Raised("event GameDelegates.StopTimer"); }  // the complete dialog's own raise
};

TEST_F(RingPickupTest, APassedRingChimesHidesAndCounts) {
    Open(Rings(2), 2);
    DriveInto("Ring_0");
    engine::GameObject& ring = *Current().Find("Ring_0");
    EXPECT_EQ(Raised("event SoundDelegate.CoinCollectedSound"), 1);
    // The ring vanishes through its renderer, collider and first child being switched off, while
    // the object itself stays active.
    EXPECT_FALSE(ring.GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_FALSE(ring.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(ring.GetChild(0)->ActiveSelf());
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_EQ(Hud().collected.ringsCollected, 1);
    EXPECT_EQ(Count("RingsBar"), "1");
}

TEST_F(RingPickupTest, TheLastRingCompletesTheLevelThreeGameSecondsLater) {
    Open(Rings(2), 2);
    engine::Time::SetTimeScale(0.5f);  // game time: a real-time wait would finish at 1.5 game seconds
    PassRings(2);
    // Looks at 2.9 s and again at 3.1 s, on either side of the three second wait.
    RunGameSeconds(2.9);
    EXPECT_FALSE(CompleteDialogShown());
    RunGameSeconds(0.2);
    EXPECT_TRUE(CompleteDialogShown());
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Raised("event GameDelegates.UpdateCoinBar 100"), 1) << "the course pays once, at the first completion";
    engine::Time::SetTimeScale(1);
}

TEST_F(RingPickupTest, OnlyTheRingThatMeetsTheTotalExactlyCompletes) {
    struct Case {
        int rings;
        int total;
        long completions;
    };
    // A total of 0 is never met, because the first ring already makes the count 1. With a total of
    // 1 the first of three rings completes, and counts 2 and 3 do not complete again.
    for (const Case& c : {Case{3, 0, 0}, Case{2, 3, 0}, Case{3, 1, 1}, Case{3, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rings << " rings, total " << c.total);
        Open(Rings(c.rings), c.total);
        PassRings(c.rings);
        // Longer than the three second wait, so a second completion would have been raised by now.
        RunGameSeconds(4);
        EXPECT_EQ(Hud().collected.ringsCollected, c.rings) << "rings past the total still count";
        EXPECT_EQ(Count("RingsBar"), std::to_string(c.rings));
        EXPECT_EQ(Completions(), c.completions);
    }
}

}  // namespace
