/*
 * Drives a PhysicsWorld through its public calls and checks the poses, velocities, ray hits and
 * contact events that come back. Most tests build a Rig, which owns a fresh world, adds bodies to
 * it, advances it in fixed steps and appends each step's events to a log tagged with the step
 * number. Assertions then pick events out of that log by kind and compare their steps, body pairs
 * and velocities with values worked out by hand. Creation order matters throughout, because an
 * event names the smaller id first and earlier bodies get smaller ids.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/DebugLog.h"
#include "support/ShapeDefs.h"

namespace engine {
namespace {

// Fifty steps make one second. Expected speeds are built from this, so 50 steps of free fall
// should give 9.81 * 50 * 0.02 = 9.81 m/s.
constexpr float kDt = 0.02f;
// A magnitude, negated where a velocity along y is expected. No test hands it to the world, so it
// has to match the gravity a new PhysicsWorld starts with.
constexpr float kGravity = 9.81f;
constexpr int kSettleSteps = 200;  // four seconds: long enough for a resting body to fall asleep

using support::Ball;
using support::Box;

// Fills in kind, shapes and position; mass, gravity, trigger flag, rotation and user pointer keep
// BodyDef's defaults until the caller changes them.
BodyDef Def(BodyKind kind, std::vector<ShapeDef> shapes, Vec3 position) {
    BodyDef def;
    def.kind = kind;
    def.shapes = std::move(shapes);
    def.pose.position = position;
    return def;
}

// Keeps a copy of the event, since the world's own list is read again after each step and covers
// just that step.
struct Logged {
    int step;
    ContactEvent event;
};

// A world plus the events of every step it ran, tagged with the step that produced them.
class Rig {
public:
    BodyId Add(BodyDef def) { return world.CreateBody(def); }
    // The two flags sit side by side and are easy to swap: "false, false" means a solid body
    // without gravity, "true" alone a trigger that keeps the gravity flag.
    BodyId Add(BodyKind kind, ShapeDef shape, Vec3 position, bool trigger = false, bool gravity = true) {
        BodyDef def = Def(kind, {shape}, position);
        def.trigger = trigger;
        def.useGravity = gravity;
        return world.CreateBody(def);
    }
    // A 20 m square slab whose top face is y = 0.
    BodyId AddGround() { return Add(BodyKind::Static, Box({10, 0.5f, 10}), {0, -0.5f, 0}); }

    // Goes through StepOnce so that no step escapes the log. Zero steps is a valid request and
    // leaves the world as it is.
    void Run(int steps, int subSteps = 1) {
        for (int i = 0; i < steps; ++i) StepOnce(subSteps);
    }
    // Hands back the events of this step alone, not the whole log. Read or copy them before
    // stepping again.
    const std::vector<ContactEvent>& StepOnce(int subSteps = 1) {
        world.Step(kDt, subSteps);
        // Raised before tagging, so the first step is number 1 and a log entry's step equals the
        // number of steps run when it was made.
        ++steps;
        for (const ContactEvent& e : world.Events()) log.push_back({steps, e});
        return world.Events();
    }

    // Copies the matching entries in log order, so their step numbers never go down and element 0
    // is the earliest.
    std::vector<Logged> Of(ContactKind kind) const {
        std::vector<Logged> out;
        for (const Logged& l : log)
            if (l.event.kind == kind) out.push_back(l);
        return out;
    }
    size_t Count(ContactKind kind) const { return Of(kind).size(); }
    float Y(BodyId id) const { return world.GetPose(id).position.y; }

    PhysicsWorld world;
    std::vector<Logged> log;
    int steps = 0;
};

// Enter once, Stay on every step after it while inside (not on the Enter step), Exit once.
void ExpectEnterStaysExit(const Rig& rig, BodyId a, BodyId b) {
    auto enters = rig.Of(ContactKind::TriggerEnter);
    auto stays = rig.Of(ContactKind::TriggerStay);
    auto exits = rig.Of(ContactKind::TriggerExit);
    // A failed ASSERT leaves this helper but not the test that called it. It is needed here
    // because element 0 of both lists is read below.
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    // Compares the ids in order, so the caller must pass the body created first as a.
    EXPECT_EQ(std::tie(enters[0].event.a, enters[0].event.b), std::tie(a, b));
    EXPECT_EQ(std::tie(exits[0].event.a, exits[0].event.b), std::tie(a, b));
    int enterStep = enters[0].step, exitStep = exits[0].step;
    ASSERT_GT(exitStep, enterStep + 1) << "should stay inside for a while";
    // With Enter at step 10 and Exit at step 15 the stays fall on steps 11 to 14, which is 15 - 10
    // - 1 = 4. The check before this one keeps the difference positive ahead of the unsigned cast.
    ASSERT_EQ(stays.size(), size_t(exitStep - enterStep - 1));
    for (size_t i = 0; i < stays.size(); ++i) {
        EXPECT_EQ(stays[i].step, enterStep + 1 + int(i));
        EXPECT_EQ(std::tie(stays[i].event.a, stays[i].event.b), std::tie(a, b));
    }
}

TEST(PhysicsWorldTest, DroppedBallRestsOnTheBoxAfterOneImpactAtFreeFallSpeed) {
    struct Case {
        float dropHeight;  // from the ball's lowest point to the box top
        int subSteps;
    };
    // Different heights and sub-step counts must agree with the same formula: landing speed
    // depends on the height, and cutting a step into parts must not change the outcome or add
    // events.
    for (Case c : {Case{1.0f, 1}, Case{2.5f, 1}, Case{2.5f, 4}, Case{5.0f, 2}}) {
        SCOPED_TRACE(testing::Message() << "height " << c.dropHeight << ", sub-steps " << c.subSteps);
        Rig rig;
        BodyId ground = rig.AddGround();
        // The centre starts one radius above the wanted gap, because dropHeight is measured from
        // the ball's lowest point.
        BodyId ball = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 0.5f + c.dropHeight, 0});
        rig.Run(kSettleSteps, c.subSteps);

        EXPECT_NEAR(rig.Y(ball), 0.5f, 0.02f);
        EXPECT_NEAR(rig.world.GetLinearVelocity(ball).Length(), 0, 0.05f);
        auto enters = rig.Of(ContactKind::CollisionEnter);
        // One Enter together with no Exit also means that the ball never bounced clear of the
        // ground.
        ASSERT_EQ(enters.size(), 1u);
        EXPECT_EQ(rig.Count(ContactKind::CollisionExit), 0u);
        const ContactEvent& hit = enters[0].event;
        EXPECT_EQ(hit.a, ground);  // the smaller id comes first
        EXPECT_EQ(hit.b, ball);
        // velocity(ground) - velocity(ball): the ball was coming down, so this points up.
        float impact = std::sqrt(2 * kGravity * c.dropHeight);
        // A drop of 2.5 m gives sqrt(2 * 9.81 * 2.5) = 7.0 m/s. The margin is 5 % of that plus the
        // 0.196 m/s gained in one step, because speed changes in jumps and the touch can fall
        // anywhere within a step.
        EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.05f * impact + kGravity * kDt);
        EXPECT_NEAR(hit.relativeVelocity.x, 0, 1e-3f);
    }
}

TEST(PhysicsWorldTest, TriggerPairsAreReportedUnlessBothStaticOrBothTriggers) {
    struct Case {
        const char* name;
        BodyKind triggerKind;
        BodyKind otherKind;
        bool otherIsTrigger;
        bool reported;
    };
    const Case cases[] = {
        {"static trigger, falling ball", BodyKind::Static, BodyKind::Dynamic, false, true},
        {"kinematic trigger, falling ball", BodyKind::Kinematic, BodyKind::Dynamic, false, true},
        {"static trigger, kinematic ball swept through", BodyKind::Static, BodyKind::Kinematic, false, true},
        {"kinematic trigger swept over a static ball", BodyKind::Kinematic, BodyKind::Static, false, true},
        {"dynamic trigger falling through a static ball", BodyKind::Dynamic, BodyKind::Static, false, true},
        {"static trigger around a static ball", BodyKind::Static, BodyKind::Static, false, false},
        {"static trigger, falling trigger", BodyKind::Static, BodyKind::Dynamic, true, false},
        {"static trigger, kinematic trigger swept through", BodyKind::Static, BodyKind::Kinematic, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Whichever of the two can move starts above and goes down through the other.
        bool otherMoves = c.otherKind != BodyKind::Static;
        // At most one body is set moving. If both could move, the other one does and the trigger
        // stays at the origin, as with the kinematic trigger and the falling ball.
        bool triggerMoves = !otherMoves && c.triggerKind != BodyKind::Static;
        Vec3 start{0, 3, 0};
        // Box takes half extents, so this one spans -1 to 1 on each axis and a body starting at y
        // = 3 is clear of it. The trigger is added first to get the smaller id that
        // ExpectEnterStaysExit is given as a.
        BodyId trigger = rig.Add(c.triggerKind, Box({1, 1, 1}), triggerMoves ? start : Vec3{}, true);
        BodyId other = rig.Add(c.otherKind, Ball(0.25f), otherMoves ? start : Vec3{}, c.otherIsTrigger);
        // 0 is no body's id and stands for the static pair, in which nothing moves.
        BodyId mover = otherMoves ? other : triggerMoves ? trigger : 0;
        // A kinematic body does not fall, so the loop has to carry it down by SetPose; a dynamic
        // mover is left to gravity.
        bool sweptBySetPose = mover && (otherMoves ? c.otherKind : c.triggerKind) == BodyKind::Kinematic;

        // Enough to pass right through either way: the sweep covers 100 * 0.1 = 10 m, from y = 3
        // to y = -7, and two seconds of free fall cover nearly 20 m.
        constexpr int kSteps = 100;
        constexpr float kSweep = 0.1f;  // metres per step
        // Starts with one zero entry as a filler, so that closing[n] belongs to step n and can be
        // indexed by a logged step number.
        std::vector<Vec3> closing{{}};  // velocity(trigger) - velocity(other) after each step
        for (int i = 1; i <= kSteps; ++i) {
            // Worked out from the start height each time rather than added up, so rounding errors
            // do not pile up. It must come before the step, which is what carries the body to the
            // new pose.
            if (sweptBySetPose) rig.world.SetPose(mover, {{0, start.y - kSweep * float(i), 0}, {}});
            rig.StepOnce();
            closing.push_back(rig.world.GetLinearVelocity(trigger) - rig.world.GetLinearVelocity(other));
        }

        // The log holds collisions as well as trigger events, so an empty one shows that the pair
        // was neither reported nor treated as solid.
        if (!c.reported) {
            EXPECT_TRUE(rig.log.empty());
            continue;
        }
        ExpectEnterStaysExit(rig, trigger, other);
        for (const Logged& stay : rig.Of(ContactKind::TriggerStay)) {
            // An exact comparison: the event has to carry the difference of the very velocities
            // that GetLinearVelocity returns after the same step, not those from before it.
            EXPECT_EQ(stay.event.relativeVelocity, closing[size_t(stay.step)]) << "step " << stay.step;
        }
        // The pair without a mover has already left the loop body above, so mover is a real id
        // here. A falling body should reach -9.81 * 0.02 * 100 = -19.62 m/s, which any push from
        // the trigger would spoil.
        if (sweptBySetPose) {
            EXPECT_NEAR(rig.Y(mover), start.y - kSweep * kSteps, 1e-4f);
        } else {
            // Nothing pushed the falling body: it is still in free fall.
            EXPECT_NEAR(rig.world.GetLinearVelocity(mover).y, -kGravity * kDt * kSteps, 0.05f);
        }
    }
}

TEST(PhysicsWorldTest, PairTouchingOnlyBetweenSubStepsStillEntersAndExits) {
    Rig rig;
    // The wall reaches 0.1 m either side of x = 0 and the bullet's radius is 0.1 m, so they
    // overlap while the bullet's centre is within 0.2 m of the origin.
    BodyId wall = rig.Add(BodyKind::Static, Box({0.1f, 1, 1}), {}, true);
    BodyId bullet = rig.Add(BodyKind::Dynamic, Ball(0.1f), {-0.5f, 0, 0}, false, false);
    rig.world.SetLinearVelocity(bullet, {40, 0, 0});  // 0.8 m a step, 0.1 m a sub-step

    // The eight sub-steps put the bullet at x = -0.4, -0.3, -0.2, -0.1, 0, 0.1, 0.2 and 0.3. A
    // check made just at the end of the step would see it clear on both sides and miss the pair.
    rig.Run(3, 8);  // the whole overlap lies inside the first step, between its sub-steps

    auto enters = rig.Of(ContactKind::TriggerEnter);
    auto exits = rig.Of(ContactKind::TriggerExit);
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(enters[0].step, 1);
    // The bullet is already out when step 1 ends, yet its Exit waits for step 2, so Enter and Exit
    // do not share a step and no Stay comes between them.
    EXPECT_EQ(exits[0].step, 2);
    EXPECT_EQ(enters[0].event.a, wall);
    EXPECT_EQ(rig.Count(ContactKind::TriggerStay), 0u);
}

TEST(PhysicsWorldTest, RestingBodyKeepsItsContactsWithoutFlickerEvenAsleep) {
    Rig rig;
    BodyId ground = rig.AddGround();
    // Spans y = 0 to 4, so the crate is inside it from the start and remains inside when it comes
    // to rest.
    BodyId zone = rig.Add(BodyKind::Static, Box({2, 2, 2}), {0, 2, 0}, true);
    BodyId crate = rig.Add(BodyKind::Dynamic, Box({0.5f, 0.5f, 0.5f}), {0, 0.6f, 0});

    // Twelve seconds, well past the point of falling asleep. An engine that drops the contacts of
    // sleeping bodies would show up here as an Exit or as missing stays.
    rig.Run(3 * kSettleSteps);

    EXPECT_NEAR(rig.Y(crate), 0.5f, 0.02f);
    ASSERT_EQ(rig.Count(ContactKind::CollisionEnter), 1u);
    EXPECT_EQ(rig.Of(ContactKind::CollisionEnter)[0].event.a, ground);
    EXPECT_EQ(rig.Count(ContactKind::CollisionExit), 0u);
    EXPECT_EQ(rig.Count(ContactKind::TriggerExit), 0u);
    ASSERT_EQ(rig.Count(ContactKind::TriggerEnter), 1u);
    // One Stay for each step after the Enter: if that came at step 1, the 600 steps give 599
    // stays.
    EXPECT_EQ(rig.Count(ContactKind::TriggerStay), size_t(rig.steps - rig.Of(ContactKind::TriggerEnter)[0].step));
    EXPECT_EQ(rig.Of(ContactKind::TriggerStay).back().event.a, zone);
}

TEST(PhysicsWorldTest, GravityIsSwitchedPerBodyAndSurvivesWorldGravityChanges) {
    Rig rig;
    BodyId floater = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 5, 0}, false, false);
    // Five metres to the side and with no ground below, so it touches nothing and its speed
    // depends on gravity alone.
    BodyId faller = rig.Add(BodyKind::Dynamic, Ball(0.5f), {5, 5, 0});
    EXPECT_FALSE(rig.world.UsesGravity(floater));
    EXPECT_TRUE(rig.world.UsesGravity(faller));

    rig.Run(50);
    EXPECT_FLOAT_EQ(rig.Y(floater), 5);
    EXPECT_NEAR(rig.world.GetLinearVelocity(faller).y, -kGravity * 50 * kDt, 1e-3f);

    // Changing the world's gravity must reach bodies that use it without switching it on for one
    // that does not.
    rig.world.SetGravity({0, -20, 0});
    Vec3 before = rig.world.GetLinearVelocity(faller);
    rig.Run(kSettleSteps);  // long enough for the floater to fall asleep
    EXPECT_FLOAT_EQ(rig.Y(floater), 5);
    // Adds -20 * 200 * 0.02 = -80 m/s to the speed taken just before. The margin of 0.01 leaves no
    // room for damping of the velocity.
    EXPECT_NEAR(rig.world.GetLinearVelocity(faller).y - before.y, -20 * kSettleSteps * kDt, 1e-2f);

    // The floater has been still long enough to sleep, so switching its gravity on also has to
    // wake it; 10 steps then give -4 m/s.
    rig.world.SetUseGravity(floater, true);
    rig.world.SetUseGravity(faller, false);
    Vec3 coasting = rig.world.GetLinearVelocity(faller);
    rig.Run(10);
    EXPECT_NEAR(rig.world.GetLinearVelocity(floater).y, -20 * 10 * kDt, 1e-3f);
    // Losing gravity must not stop the faller: it coasts on at the speed it had.
    EXPECT_NEAR(rig.world.GetLinearVelocity(faller).y, coasting.y, 1e-3f);
}

TEST(PhysicsWorldTest, ForceAcceleratesAsForceOverMassForTheStepsItIsAdded) {
    struct Case {
        const char* name;
        float mass;
        Vec3 force;
        // Forces added before one step must sum up instead of the last replacing the others.
        int pushesPerStep;
        // Counted from the first step of the push loop. Any steps after it check that the force is
        // gone and the speed stays.
        int stepsPushed;
        int stepsRun;
        int subSteps;
        int settleSteps;  // left alone first, so it may be asleep when pushed
    };
    const Case cases[] = {
        {"pushed every step", 2, {10, 0, 0}, 1, 50, 50, 1, 0},
        {"pushed once, then coasting", 0.5f, {0, 0, 3}, 1, 1, 20, 1, 0},
        {"pushed twice a step", 1, {0, 2, 0}, 2, 10, 10, 1, 0},
        {"pushed across four sub-steps", 4, {8, 0, 0}, 1, 25, 25, 4, 0},
        {"pushed awake after sleeping", 1, {-3, 0, 0}, 1, 10, 10, 1, kSettleSteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        BodyDef def = Def(BodyKind::Dynamic, {Ball(0.5f)}, {});
        def.mass = c.mass;
        // Leaves the pushes as the one source of speed.
        def.useGravity = false;
        BodyId body = rig.Add(def);
        rig.Run(c.settleSteps);
        for (int i = 0; i < c.stepsRun; ++i) {
            // Forces go in before the step that uses them, and the loop adds none once stepsPushed
            // is reached.
            for (int p = 0; p < c.pushesPerStep && i < c.stepsPushed; ++p) rig.world.AddForce(body, c.force);
            rig.StepOnce(c.subSteps);
        }
        // Speed gained is force / mass * time. For the sub-stepped case that is 8 / 4 * 0.02 * 25
        // = 1 m/s; if the force were used up in the first of its four sub-steps, a quarter of that
        // would come out.
        Vec3 expected = c.force * (float(c.pushesPerStep) / c.mass * kDt * float(c.stepsPushed));
        Vec3 velocity = rig.world.GetLinearVelocity(body);
        EXPECT_NEAR(velocity.x, expected.x, 1e-3f);
        EXPECT_NEAR(velocity.y, expected.y, 1e-3f);
        EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
    }
}

TEST(PhysicsWorldTest, DestroyingABodyEndsItsContactsAtTheNextStep) {
    struct Case {
        const char* name;
        bool trigger;
        bool destroyFirst;  // the trigger / the ground rather than the ball
        ContactKind exit;
    };
    const Case cases[] = {
        {"ball inside a trigger destroyed", true, false, ContactKind::TriggerExit},
        {"trigger around a ball destroyed", true, true, ContactKind::TriggerExit},
        {"ball resting on the ground destroyed", false, false, ContactKind::CollisionExit},
        {"ground under a sleeping ball destroyed", false, true, ContactKind::CollisionExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Created before the ball in both variants, so it has the smaller id and comes first in
        // the expected pair.
        BodyId first = c.trigger ? rig.Add(BodyKind::Static, Box({1, 1, 1}), {0, 0.5f, 0}, true) : rig.AddGround();
        // Inside a trigger there is no floor to rest on, so the ball goes without gravity and
        // hangs in the middle of the box.
        BodyId ball = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 0.5f, 0}, false, !c.trigger);
        rig.Run(kSettleSteps);
        // A trigger gives one Enter and 199 stays over 200 steps. A resting contact gives a single
        // Enter, as collisions have no Stay.
        ASSERT_EQ(rig.log.size(), size_t(c.trigger ? kSettleSteps : 1)) << "enter, then stays if a trigger";

        BodyId gone = c.destroyFirst ? first : ball;
        rig.world.DestroyBody(gone);
        // The id is dead as soon as DestroyBody returns, while the Exit for its contacts arrives
        // with the next step.
        EXPECT_FALSE(rig.world.IsValid(gone));
        const std::vector<ContactEvent>& events = rig.StepOnce();
        ASSERT_EQ(events.size(), 1u);
        // The Exit still carries both ids, including the dead one, so a listener can tell what
        // ended.
        EXPECT_EQ(events[0].kind, c.exit);
        EXPECT_EQ(std::tie(events[0].a, events[0].b), std::tie(first, ball));
        EXPECT_EQ(events[0].relativeVelocity, Vec3{}) << "no velocity to compare with a body that is gone";
        size_t logged = rig.log.size();
        rig.Run(20);
        EXPECT_EQ(rig.log.size(), logged) << "nothing more to report";
        // With its ground gone the ball has 21 steps to fall, about 0.9 m, which takes its centre
        // from 0.5 to below zero. A ball left asleep would hang in the air.
        if (c.destroyFirst && !c.trigger) {
            EXPECT_LT(rig.Y(ball), 0) << "the ball must wake up and fall";
        }
    }
}

TEST(PhysicsWorldTest, SetPoseTeleportsAndWakesWhatItConcerns) {
    Rig rig;
    BodyId ground = rig.AddGround();
    BodyId shelf = rig.Add(BodyKind::Static, Box({1, 0.1f, 1}), {6, 2, 0});
    BodyId ball = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 0.5f, 0});
    // The shelf's top is at y = 2.1, so a ball of radius 0.25 at 2.35 starts at rest on it.
    BodyId parcel = rig.Add(BodyKind::Dynamic, Ball(0.25f), {6, 2.35f, 0});
    BodyId crate = rig.Add(BodyKind::Dynamic, Box({0.5f, 0.5f, 0.5f}), {-3, 0.5f, -3});
    BodyId zone = rig.Add(BodyKind::Static, Box({1, 1, 1}), {-3, 20, -3}, true);
    rig.Run(kSettleSteps);  // all asleep

    Pose away{{-5, 3, 2}, Quat::Euler(0, 90, 0)};
    rig.world.SetPose(ball, away);
    // Read before any step: GetPose has to show the new pose at once.
    Pose now = rig.world.GetPose(ball);
    EXPECT_EQ(now.position, away.position);
    EXPECT_LT(AngleBetween(now.rotation, away.rotation), 0.1f);
    rig.world.SetPose(shelf, {{20, 2, 0}, {}});  // pulled out from under the parcel
    rig.world.SetPose(zone, {{-3, 1, -3}, {}});   // dropped over the sleeping crate
    // Drops the Enter events from settling, so what follows comes from the three moves alone.
    rig.log.clear();
    rig.Run(10);

    EXPECT_LT(rig.Y(ball), away.position.y) << "teleported bodies wake and fall";
    EXPECT_NEAR(rig.world.GetPose(ball).position.x, away.position.x, 1e-3f);
    // Ten steps of free fall cover 0.0004 * 9.81 * 55 = 0.22 m, taking the parcel from 2.35 to
    // about 2.13.
    EXPECT_LT(rig.Y(parcel), 2.2f) << "a static body moved away wakes what rested on it";
    auto exits = rig.Of(ContactKind::CollisionExit);
    ASSERT_EQ(exits.size(), 2u);
    // Both exits belong to the same step, so their order comes from the ids: the ground was
    // created before the shelf.
    EXPECT_EQ(std::tie(exits[0].event.a, exits[0].event.b), std::tie(ground, ball));
    EXPECT_EQ(std::tie(exits[1].event.a, exits[1].event.b), std::tie(shelf, parcel));
    auto enters = rig.Of(ContactKind::TriggerEnter);
    ASSERT_EQ(enters.size(), 1u) << "a static trigger moved onto a sleeping body must see it";
    // The crate is named first although the zone is the trigger: the order follows the ids, not
    // the roles.
    EXPECT_EQ(std::tie(enters[0].event.a, enters[0].event.b), std::tie(crate, zone));
}

TEST(PhysicsWorldTest, BodiesOnlyAboutToTouchAreNotTouching) {
    Rig rig;
    BodyId ground = rig.AddGround();
    // Within Bullet's contact-keeping distance of the ground, but not on it.
    BodyId ball = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 0.508f, 0}, false, false);
    rig.Run(20);
    // A gap of 8 mm is small enough for the engine to track the pair, yet it must not be reported
    // until the surfaces meet.
    EXPECT_TRUE(rig.log.empty());

    rig.world.SetUseGravity(ball, true);
    rig.Run(20);
    auto enters = rig.Of(ContactKind::CollisionEnter);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].event.a, ground);
    // Falling 8 mm takes about two steps: the ball was still picking up speed when it met the ground.
    EXPECT_GT(enters[0].event.relativeVelocity.y, kGravity * kDt * 0.5f);
    // The ball drops 3.9 mm in the first step and 11.8 mm by the second, at 0.196 and 0.392 m/s.
    // The window of 0.098 to 0.589 m/s takes in both and would reject a speed read after the
    // ground had stopped the ball.
    EXPECT_LT(enters[0].event.relativeVelocity.y, kGravity * kDt * 3);
}

TEST(PhysicsWorldTest, KinematicBodyMovedBySetPosePushesDynamicBodies) {
    Rig rig;
    rig.AddGround();
    // Its front face is at x = -1.5 and the crate's near face at -0.5, so it travels a metre
    // before it touches.
    BodyId pusher = rig.Add(BodyKind::Kinematic, Box({0.5f, 0.5f, 0.5f}), {-2, 0.5f, 0});
    BodyId crate = rig.Add(BodyKind::Dynamic, Box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
    rig.Run(kSettleSteps);

    constexpr float kStride = 0.04f;  // 2 m/s
    for (int i = 1; i <= 100; ++i) {
        rig.world.SetPose(pusher, {{-2 + kStride * float(i), 0.5f, 0}, {}});
        // Before the step runs, GetPose already answers with the target pose.
        EXPECT_NEAR(rig.world.GetPose(pusher).position.x, -2 + kStride * float(i), 1e-5f);
        rig.StepOnce(2);
    }

    // No velocity was ever set: the world has to derive it from the distance moved, 0.04 m in 0.02
    // s, which is 2 m/s. Without it the crate would be shoved aside by overlap instead of pushed.
    EXPECT_NEAR(rig.world.GetLinearVelocity(pusher).x, kStride / kDt, 1e-2f);
    // Two boxes in contact have their centres 1 m apart; the 0.1 m of slack allows for some
    // overlap.
    EXPECT_GT(rig.world.GetPose(crate).position.x, rig.world.GetPose(pusher).position.x + 0.9f);
    EXPECT_GT(rig.world.GetPose(crate).position.x, 2.0f);
    EXPECT_NEAR(rig.Y(pusher), 0.5f, 1e-5f) << "nothing pushes a kinematic body back";
}

TEST(PhysicsWorldTest, SetKinematicHoldsABodyAndLetsItGoAgain) {
    Rig rig;
    BodyId body = rig.Add(BodyKind::Dynamic, Ball(0.5f), {0, 10, 0});
    // Gives the body some speed, so that the hold has something to cancel.
    rig.Run(10);
    rig.world.SetKinematic(body, true);
    float held = rig.Y(body);
    rig.world.AddForce(body, {0, -100, 0});  // ignored while kinematic
    rig.Run(20);
    EXPECT_FLOAT_EQ(rig.Y(body), held);
    // A held body reports no speed, not the one it had when it was caught.
    EXPECT_EQ(rig.world.GetLinearVelocity(body), Vec3{});

    rig.world.SetKinematic(body, false);
    rig.Run(10);
    // The fall starts again from rest: 10 steps give -1.96 m/s. Neither the speed from before the
    // hold nor the force added during it may come back.
    EXPECT_NEAR(rig.world.GetLinearVelocity(body).y, -kGravity * 10 * kDt, 1e-3f);
}

TEST(PhysicsWorldTest, RaycastFindsTheClosestSolidSurface) {
    Rig rig;
    BodyId ground = rig.AddGround();
    // Spans x = 4.5 to 5.5 and y = 0 to 1, which gives the hit points on its top and on its side.
    BodyId kerb = rig.Add(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}), {5, 0.5f, 0});
    rig.Add(BodyKind::Static, Box({1, 0.5f, 1}), {0, 2, 0}, true);  // a trigger rays pass through
    // Two boxes a metre either side of the body's origin, nothing at the origin itself.
    BodyId dumbbell = rig.Add(Def(BodyKind::Static, {Box({0.5f, 0.5f, 0.5f}, {-1, 0, 0}), Box({0.5f, 0.5f, 0.5f}, {1, 0, 0})},
                                  {-6, 0.5f, 0}));
    BodyId ball = rig.Add(BodyKind::Static, Ball(0.5f), {10, 1, 0});
    struct Case {
        const char* name;
        Vec3 from, to;
        BodyId ignore;
        BodyId body;  // 0: no hit
        // Where the ray should first meet the surface; not looked at when no hit is expected.
        Vec3 point;
    };
    // The misses cover a ray that ends half a metre above the ground, one whose sole obstacle is
    // ignored, and one whose two ends coincide and so has no direction.
    const Case cases[] = {
        {"down through a trigger onto the ground", {0, 5, 0}, {0, -5, 0}, 0, ground, {0, 0, 0}},
        {"slanted onto the ground", {-3, 3, 1}, {3, -3, 1}, 0, ground, {0, 0, 1}},
        {"down onto the kerb top", {5, 5, 0}, {5, -5, 0}, 0, kerb, {5, 1, 0}},
        {"sideways into the kerb", {0, 0.5f, 0}, {10, 0.5f, 0}, 0, kerb, {4.5f, 0.5f, 0}},
        {"ignoring the kerb", {5, 5, 0}, {5, -5, 0}, kerb, ground, {5, 0, 0}},
        {"onto a compound's part", {-7, 5, 0}, {-7, -5, 0}, 0, dumbbell, {-7, 1, 0}},
        {"between a compound's parts", {-6, 5, 0}, {-6, -5, 0}, 0, ground, {-6, 0, 0}},
        {"down onto a ball", {10, 5, 0}, {10, -5, 0}, 0, ball, {10, 1.5f, 0}},
        {"stopping short of the ground", {0, 5, 0}, {0, 0.5f, 0}, 0, 0, {}},
        {"ignoring the only thing in the way", {0, 5, 0}, {0, -0.5f, 0}, ground, 0, {}},
        {"of no length", {0, 5, 0}, {0, 5, 0}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        bool found = rig.world.Raycast(c.from, c.to, hit, c.ignore);
        ASSERT_EQ(found, c.body != 0);
        // Checked on a miss too, where the body in the result has to be 0.
        EXPECT_EQ(hit.body, c.body);
        if (!found) continue;
        EXPECT_LT(Distance(hit.point, c.point), 1e-3f);
        // In metres from the start of the ray, not a fraction of its length: the first case
        // expects 5 on a ray 10 m long.
        EXPECT_NEAR(hit.distance, Distance(c.from, c.point), 1e-3f);
        // The sideways shot at the kerb is the one level ray that hits it, and its normal points
        // back along -x. The other hits are all on upward-facing surfaces, including the very top
        // of the ball.
        Vec3 normal = c.body == kerb && c.from.y == c.to.y ? Vec3{-1, 0, 0} : Vec3::Up();
        EXPECT_LT(Distance(hit.normal, normal), 1e-3f);
    }
}

TEST(PhysicsWorldTest, CompoundBodyRestsOnItsLowestPart) {
    Rig rig;
    rig.AddGround();
    // An L: a wide base and a post on one end, rising from the body's origin.
    BodyDef def = Def(BodyKind::Dynamic, {Box({1, 0.25f, 0.5f}, {0, -1, 0}), Box({0.25f, 0.75f, 0.5f}, {0.75f, 0, 0})},
                      {0, 3, 0});
    BodyId body = rig.Add(def);
    rig.Run(kSettleSteps);

    EXPECT_NEAR(rig.Y(body), 1.25f, 0.02f) << "the base's bottom, 1.25 m below the origin, is on the ground";
    // The post weighs on one end, so a wrong balance point would tip the body over; less than a
    // degree of tilt shows it lies flat on its base.
    EXPECT_LT(AngleBetween(rig.world.GetPose(body).rotation, Quat::Identity()), 1.0f);
}

// Everything a busy street does at once, recorded step by step.
struct Recording {
    // One list per step, with index 0 holding what step 1 reported.
    std::vector<std::vector<ContactEvent>> events;
    // In creation order, without the body destroyed on the way.
    std::vector<Pose> finalPoses;
};

// Uses no clock and no random numbers, so two runs make exactly the same calls in a new world each
// time. Any difference between their recordings then comes from the engine.
Recording PlayStreet() {
    Rig rig;
    std::vector<BodyId> ids{rig.AddGround()};
    ids.push_back(rig.Add(BodyKind::Static, Box({3, 1, 3}), {0, 1, 0}, true));
    for (int i = 0; i < 12; ++i) {
        BodyDef def = Def(BodyKind::Dynamic, {Box({0.4f, 0.3f, 0.5f})}, {0.3f * float(i % 3), 0.5f + 0.8f * float(i), 0});
        // Uneven tilts make the boxes tumble and strike on corners, where small differences in
        // solving order would soon grow.
        def.pose.rotation = Quat::Euler(float(7 * i), float(13 * i), 0);
        ids.push_back(rig.Add(def));
    }
    BodyId sweeper = rig.Add(BodyKind::Kinematic, Box({0.5f, 1, 3}), {-6, 1, 0});
    BodyId ball = rig.Add(BodyKind::Dynamic, Ball(0.4f), {4, 6, 0});
    ids.push_back(sweeper);
    ids.push_back(ball);

    Recording out;
    for (int step = 0; step < 300; ++step) {
        // Moves through the pile from x = -6 to nearly 6 while turning one degree a step.
        rig.world.SetPose(sweeper, {{-6 + 0.04f * float(step), 1, 0}, Quat::Euler(0, float(step), 0)});
        rig.world.AddForce(ball, {-3, 0, 0.5f});
        // Index 5 is the fourth box, after the ground, the zone and three other boxes. Removing it
        // halfway brings body removal into the comparison.
        if (step == 150) rig.world.DestroyBody(ids[5]);
        out.events.push_back(rig.StepOnce(2));
    }
    for (BodyId id : ids)
        if (rig.world.IsValid(id)) out.finalPoses.push_back(rig.world.GetPose(id));
    return out;
}

TEST(PhysicsWorldTest, SameCallsGiveSamePosesAndSameOrderedEvents) {
    Recording first = PlayStreet();
    Recording second = PlayStreet();

    ASSERT_EQ(first.finalPoses.size(), second.finalPoses.size());
    // Compared without a tolerance: the same calls must give equal poses, not merely close ones.
    for (size_t i = 0; i < first.finalPoses.size(); ++i) EXPECT_EQ(first.finalPoses[i], second.finalPoses[i]) << i;
    ASSERT_EQ(first.events.size(), second.events.size());
    size_t total = 0;
    for (size_t step = 0; step < first.events.size(); ++step) {
        const auto& a = first.events[step];
        const auto& b = second.events[step];
        // Stops the test on a mismatch, because the loop below reads both lists up to the length
        // of the first.
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(std::tie(a[i].kind, a[i].a, a[i].b), std::tie(b[i].kind, b[i].a, b[i].b));
            EXPECT_EQ(a[i].relativeVelocity, b[i].relativeVelocity);
            EXPECT_LT(a[i].a, a[i].b);
        }
        // Within a step the events run by kind, then by first id, then by second. Listeners can
        // depend on that order, so it must not follow the engine's internal pair order.
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), [](const ContactEvent& x, const ContactEvent& y) {
            return std::tie(x.kind, x.a, x.b) < std::tie(y.kind, y.a, y.b);
        })) << "step " << step;
        total += a.size();
    }
    // Two empty recordings would also be equal, so this makes sure that something was compared.
    EXPECT_GT(total, 100u) << "the street should be busy enough to mean something";
}

TEST(PhysicsWorldTest, BadCallsLogAnErrorAndChangeNothing) {
    // The captured log is shared by the whole process, so each part clears it before counting.
    DebugLog::ClearCaptured();
    PhysicsWorld world;
    struct BadDef {
        const char* name;
        BodyDef def;
    };
    BodyDef massless = Def(BodyKind::Dynamic, {Ball(0.5f)}, {});
    massless.mass = 0;
    const BadDef bad[] = {
        {"no shapes", Def(BodyKind::Static, {}, {})},
        {"flat box", Def(BodyKind::Static, {Box({1, 0, 1})}, {})},
        {"negative radius", Def(BodyKind::Dynamic, {Box({1, 1, 1}), Ball(-1)}, {})},
        {"massless dynamic", massless},
    };
    for (const BadDef& b : bad) {
        SCOPED_TRACE(b.name);
        DebugLog::ClearCaptured();
        // A refused body gives id 0, the same value that elsewhere means "no body".
        EXPECT_EQ(world.CreateBody(b.def), 0u);
        EXPECT_EQ(DebugLog::Count("cannot create physics body", LogLevel::Error), 1u);
    }

    BodyId wall = world.CreateBody(Def(BodyKind::Static, {Box({1, 1, 1})}, {}));
    DebugLog::ClearCaptured();
    constexpr BodyId kUnknown = 999;
    EXPECT_EQ(world.GetPose(kUnknown), Pose{});
    EXPECT_EQ(world.User(kUnknown), nullptr);
    EXPECT_EQ(world.GetLinearVelocity(kUnknown), Vec3{});
    world.SetPose(kUnknown, {{1, 2, 3}, {}});
    world.AddForce(kUnknown, {1, 0, 0});
    world.DestroyBody(kUnknown);
    // One line for each of the six calls above. The three getters also have to return a neutral
    // value instead of failing.
    EXPECT_EQ(DebugLog::Count("no physics body with id 999", LogLevel::Error), 6u);

    DebugLog::ClearCaptured();
    world.DestroyBody(0);  // "no body": nothing to report
    world.SetLinearVelocity(wall, {1, 0, 0});
    world.SetKinematic(wall, true);
    world.Step(0);
    world.Step(kDt, 0);
    // Four of the five calls are errors: a velocity for a static body, making a static body
    // kinematic, a step of no time and a step with no sub-steps. Destroying body 0 adds nothing.
    EXPECT_EQ(DebugLog::Count("", LogLevel::Error), 4u);
    EXPECT_EQ(world.GetPose(wall), Pose{});
    EXPECT_TRUE(world.IsValid(wall));
    // Keeps these expected errors out of the tests that run next.
    DebugLog::ClearCaptured();
}

TEST(PhysicsWorldTest, UserPointerComesBackUntouched) {
    PhysicsWorld world;
    // Two separate addresses, so a mix-up between the bodies would show.
    int taxi = 0, fare = 0;
    BodyDef def = Def(BodyKind::Static, {Box({1, 1, 1})}, {});
    def.user = &taxi;
    BodyId a = world.CreateBody(def);
    def.user = &fare;
    BodyId b = world.CreateBody(def);
    EXPECT_NE(a, b);
    EXPECT_EQ(world.User(a), &taxi);
    EXPECT_EQ(world.User(b), &fare);
    world.DestroyBody(a);
    EXPECT_EQ(world.User(b), &fare);
    // A new body must not take over the id of a destroyed one, or a caller still holding the old
    // id would reach the wrong body.
    EXPECT_NE(world.CreateBody(def), a) << "ids are not reused";
}

}  // namespace
}  // namespace engine
