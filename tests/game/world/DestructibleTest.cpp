/*
 * Checks that a stack of kinematic crates comes apart when a kit vehicle enters its trigger and
 * stays whole for a traffic car. Open loads the scene and runs a few frames, DriveInto teleports a
 * vehicle into the trigger, and Piece gives a crate's body, whose isKinematic flag and height show
 * the result. The scene has no floor, so released crates keep falling.
 */
#include "game/world/Destructible.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

using game::Destructible;

// A stack of crates: a trigger around three kinematic pieces and one decoration without a body.
// The kit taxi's collider sits on a child of the car, as on a vehicle with a separate chassis.
const char* kPropScene = R"({"name": "Props", "objects": [
    {"name": "Crates", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]}, {"type": "Destructible"}],
     "children": [
        {"name": "Crate_0", "position": [0, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Sign"},
        {"name": "Crate_1", "position": [0, 1.2, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Crate_2", "position": [1.2, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}]},
    {"name": "Taxi", "position": [0, 5, 30], "components": [{"type": "CarController"}],
     "children": [{"name": "Chassis", "components": [{"type": "BoxCollider", "size": [1.8, 1.4, 4]},
                                                   {"type": "Rigidbody", "isKinematic": true}]}]},
    {"name": "TrafficCar", "tag": "Traffic", "position": [0, 5, -30], "components": [
        {"type": "BoxCollider", "size": [1.8, 1.4, 4]}, {"type": "Rigidbody", "isKinematic": true}]}
]})";

class DestructibleTest : public support::EngineTest {
protected:
    // The result belongs to the scene just loaded, so don't keep it across another Open.
    Destructible& Open() {
        LoadScene("Props", kPropScene);
        RunFrames(3);
        return *Current().Find("Crates")->GetComponent<Destructible>();
    }
    // The trigger reaches from z = -3 to 3, so a 4 m long vehicle centred at 2.5 covers 0.5 to 4.5
    // and overlaps it.
    void DriveInto(const char* vehicle) {
        Current().Find(vehicle)->GetTransform().SetPosition({0, 5, 2.5f});
        RunFrames(3);
    }
    // `i` is the number in the crate's name, not its index in parts: Crate_1 is parts[2], because
    // the sign takes a slot.
    engine::Rigidbody& Piece(int i) {
        return *Current().Find("Crates/Crate_" + std::to_string(i))->GetComponent<engine::Rigidbody>();
    }
};

TEST_F(DestructibleTest, ThePartsAreTheChildrensBodiesInChildOrder) {
    Destructible& crates = Open();
    // An ASSERT, so a shorter list ends the test before the indexing below.
    ASSERT_EQ(crates.parts.size(), 4u);
    EXPECT_EQ(crates.parts[0].Get(), &Piece(0));
    EXPECT_EQ(crates.parts[1].Get(), nullptr) << "the sign has no body";
    EXPECT_EQ(crates.parts[2].Get(), &Piece(1));
    EXPECT_EQ(crates.parts[3].Get(), &Piece(2));
}

TEST_F(DestructibleTest, AKitVehicleReleasesEveryPieceAndATrafficCarNone) {
    struct Case {
        const char* vehicle;
        bool breaks;
    };
    for (Case c : {Case{"TrafficCar", false}, Case{"Taxi", true}}) {
        SCOPED_TRACE(c.vehicle);
        // Loads the scene afresh, so the taxi meets an untouched stack.
        Open();
        DriveInto(c.vehicle);
        // Crate_1 starts at 5 + 1.2 = 6.2 and must drop 1.3 m to pass the 4.9 limit. With
        // DriveInto's three frames about 0.55 s go by, in which free fall covers about 1.5 m; a
        // much shorter run would leave it too high.
        RunFrames(30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Piece(i).isKinematic, !c.breaks) << "crate " << i;
            const float y = Piece(i).GetTransform().Position().y;
            if (c.breaks)
                EXPECT_LT(y, 4.9f) << "crate " << i << " falls";
            else
                EXPECT_GT(y, 4.99f) << "crate " << i << " stays";
        }
    }
}

}  // namespace
