/*
 * Runs the physics components in real scenes and checks the motion and the contact hooks that
 * result. Ball builds a moving sphere with a Rigidbody and Box a fixed solid or a trigger; a
 * ContactProbe added to either records the hooks. Bodies move only while RunFrames or
 * RunGameSeconds steps the game, so each test sets up its scene, lets time pass and then compares
 * positions and counts with free-fall arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Counts the contact hooks its object hears.
class ContactProbe : public Component {
    CC_COMPONENT(ContactProbe)
public:
    // Keeps names and not just a count, so a test can tell who entered; "?" stands for a null
    // collider.
    void OnTriggerEnter(Collider* other) override { enters.push_back(other ? other->Name() : "?"); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider*) override { ++exits; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        // Overwritten by each collision, so it is meaningful as the impact speed only while
        // collisions is 1.
        impactSpeed = c.relativeVelocity.Length();
        hitBy = c.gameObject ? c.gameObject->Name() : "?";
    }
    std::vector<std::string> enters;
    int stays = 0, exits = 0, collisions = 0;
    float impactSpeed = 0;
    std::string hitBy;
};

class PhysicsComponentsTest : public support::EngineTest {
protected:
    // The radius of 0.5 matters to the numbers below: the ball touches a surface when its centre
    // is still 0.5 away, and rests on the ground at y = 0.5.
    GameObject* Ball(const Vec3& at) {
        GameObject* ball = Current().CreateObject("Ball");
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        ball->AddComponent<Rigidbody>();
        return ball;
    }
    // The size is the full extent, centred on the position: a height of 1 at y = -0.5 puts the top
    // at y = 0.
    GameObject* Box(const char* name, const Vec3& at, const Vec3& size, bool trigger) {
        GameObject* box = Current().CreateObject(name);
        box->GetTransform().SetPosition(at);
        auto* c = box->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return box;
    }
};

TEST_F(PhysicsComponentsTest, ABallFallsOntoTheGroundAndBothHearTheImpact) {
    NewScene();
    auto* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false)->AddComponent<ContactProbe>();
    GameObject* ball = Ball({0, 5.5f, 0});
    auto* probe = ball->AddComponent<ContactProbe>();
    RunGameSeconds(3);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "at rest on the ground";
    EXPECT_EQ(probe->collisions, 1);
    EXPECT_EQ(ground->collisions, 1);
    EXPECT_EQ(probe->hitBy, "Ground");
    // From 5.5 to the resting height of 0.5 is a fall of 5 m, so the speed is sqrt(2 * 9.81 * 5),
    // about 9.9 m/s. The tolerance leaves room for the fixed time steps.
    EXPECT_NEAR(probe->impactSpeed, std::sqrt(2 * 9.81f * 5.0f), 0.6f);
}

TEST_F(PhysicsComponentsTest, ATriggerReportsEnterStayOnceAStepAndExit) {
    NewScene();
    auto* gate = Box("Gate", {0, 0, 0}, {4, 1, 4}, true)->AddComponent<ContactProbe>();
    GameObject* ball = Ball({0, 3, 0});
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    // Long enough to pass right through: free fall covers about 30 m in 2.5 s, and the ball is
    // clear of the gate after 4 m.
    RunGameSeconds(2.5);
    EXPECT_EQ(gate->enters, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballProbe->enters, std::vector<std::string>{"Gate"});
    EXPECT_EQ(gate->exits, 1);
    // 2 m of trigger (1 m box plus the ball) at about 8 m/s: some 13 steps of 0.02 s, one stay each.
    EXPECT_GE(gate->stays, 10);
    EXPECT_LE(gate->stays, 16);
    EXPECT_EQ(gate->collisions, 0) << "a trigger pushes nothing";
}

TEST_F(PhysicsComponentsTest, GravityToggleAndConstantForce) {
    NewScene();
    GameObject* floater = Ball({0, 10, 0});
    floater->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* pushed = Ball({10, 10, 0});
    auto* rb = pushed->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    pushed->AddComponent<ConstantForce>()->force = {4, 0, 0};  // 2 m/s² along x
    RunGameSeconds(1);
    EXPECT_NEAR(floater->GetTransform().Position().y, 10, 1e-3);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 0.1f);
    // Starting at x = 10 with 2 m/s² for 1 s adds half of 2 * 1², which is 1 m.
    EXPECT_NEAR(pushed->GetTransform().Position().x, 11.0f, 0.1f);

    // Before the first step the plain field was enough; with the body already simulated, gravity
    // is switched through the setter.
    floater->GetComponent<Rigidbody>()->SetUseGravity(true);
    RunGameSeconds(0.5);
    // Half a second of free fall is about 1.2 m, from 10 to roughly 8.8.
    EXPECT_LT(floater->GetTransform().Position().y, 9.0f);
}

TEST_F(PhysicsComponentsTest, MovingAnObjectByScriptMovesItsBody) {
    NewScene();
    auto* gate = Box("Gate", {50, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactProbe>();
    GameObject* ball = Ball({0, 0, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    // Gives the ball's body time to exist at the origin, so the teleport moves a body that is
    // already in the simulation.
    RunFrames(5);
    EXPECT_TRUE(gate->enters.empty());
    ball->GetComponent<Rigidbody>()->Teleport({{50, 0, 0}, Quat::Identity()});
    RunFrames(3);
    EXPECT_EQ(gate->enters.size(), 1u);
    // The ball is still inside the gate here, so the overlap ends by deactivation and not by the
    // ball leaving.
    gate->GetGameObject()->SetActive(false);
    RunFrames(3);
    EXPECT_EQ(gate->exits, 0) << "an inactive object hears nothing";
}

// A street of scenery with coins along it: picking coins up (their objects deactivated, their
// bodies removed mid-level) costs no heap work, and the bodies left are still found by their
// contacts afterwards.
TEST_F(PhysicsComponentsTest, PickingUpCoinsAllocatesNothingAndLeavesTheRestFound) {
    NewScene();
    Box("Ground", {0, -0.5f, 0}, {400, 1, 20}, false);
    // The kerbs run from x = -150 to 148 at z = 9, clear of the coins at z = -5 and of the ball's
    // path at z = 0.
    for (int i = 0; i < 150; ++i) Box("Kerb", {-150.0f + 2 * i, 0.5f, 9}, {1, 1, 1}, false);
    std::vector<GameObject*> coins;
    for (int i = 0; i < 12; ++i) coins.push_back(Box("Coin", {-30.0f + 5 * i, 1, -5}, {1, 1, 1}, true));
    GameObject* gate = Box("Gate", {0, 1, 0}, {2, 2, 2}, true);
    auto* probe = gate->AddComponent<ContactProbe>();
    // The gate's top is at y = 2, so the ball has to fall 3.5 m, about 0.84 s, before it enters.
    // That entry stores a name in the probe and could allocate, so it should come after the
    // counted stretch.
    GameObject* ball = Ball({0, 6, 0});
    RunGameSeconds(0.2);  // bodies built; the ball is falling towards the gate

    const bool counting = support::AllocationCounter::Available();
    const size_t before = support::AllocationCounter::Count();
    for (GameObject* coin : coins) {
        coin->SetActive(false);
        // A frame after each coin puts the removal of its body inside the counted stretch.
        RunFrames(1);
    }
    // Only this check depends on the counter; the contact checks below run either way.
    if (counting) {
        EXPECT_EQ(support::AllocationCounter::Count() - before, 0u);
    }
    RunGameSeconds(1);
    EXPECT_EQ(probe->enters, (std::vector<std::string>{"Ball"})) << "the gate still hears the ball";
    // The ball has passed through the trigger and come down to the ground, where its centre rests
    // near 0.5.
    EXPECT_LT(ball->GetTransform().Position().y, 1.0f);
}

}  // namespace
