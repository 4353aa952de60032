/*
 * Casts rays through WheelRaycaster objects and compares the hits. Gather() gives a raycaster a
 * box of the world, and rays inside it get an exact answer that stops kSkin short of the surface;
 * rays outside it, or cast without Gather() or after Forget(), are answered by the Bullet world.
 * One test runs a table of rays through both ways, the other takes a single raycaster from one to
 * the other. The fixture's constructor fills the world, and its last body serves as the chassis.
 */
#include "platform/vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/ShapeDefs.h"

// The exact wheel rays against Bullet's own ray test, on a small street of every shape a scene
// makes: the answers must be the same hit, at the same place (give or take the skin), facing
// the same way.
namespace {

using engine::BodyDef;
using engine::BodyKind;
using engine::ShapeDef;
using engine::ShapeType;
using engine::Vec3;

using support::Ball;
using support::Box;

engine::BodyId Add(engine::PhysicsWorld& world, BodyKind kind, std::vector<ShapeDef> shapes, Vec3 position,
                   Vec3 euler = {}, bool trigger = false) {
    BodyDef def;
    def.kind = kind;
    def.shapes = std::move(shapes);
    def.pose.position = position;
    def.pose.rotation = engine::Quat::Euler(euler);
    def.trigger = trigger;
    return world.CreateBody(def);
}

struct Ray {
    const char* what;
    Vec3 from, to;
};

class WheelRaycasterTest : public ::testing::Test {
protected:
    WheelRaycasterTest() {
        // Box takes half extents: 0.5 around a centre at -0.5 puts the road's surface at y = 0.
        // The thin plate likewise has its top at 0.02 + 0.02 = 0.04, which a later check expects.
        Add(world, BodyKind::Static, {Box({50, 0.5f, 50})}, {0, -0.5f, 0});                 // the road
        Add(world, BodyKind::Static, {Box({2, 0.1f, 3})}, {0, 0.3f, 10}, {-15, 30, 0});     // a ramp
        Add(world, BodyKind::Static, {Box({1, 0.02f, 1})}, {5, 0.02f, 0});                  // a thin plate
        Add(world, BodyKind::Kinematic, {Box({0.9f, 0.5f, 2}, {0, 0.5f, 0}), Box({0.8f, 0.3f, 1}, {0, 1.3f, 0})},
            {-6, 0, 0}, {0, 40, 0});                                                           // a traffic car
        Add(world, BodyKind::Dynamic, {Ball(0.4f)}, {6, 0.4f, 6});                            // a ball
        Add(world, BodyKind::Static, {Box({1, 1, 1})}, {0, 1, -8}, {}, true);                 // a trigger
        // Spans y from 0.4 to 1.6, so the ray through the chassis starts inside it at 1.2 and must
        // still reach the road.
        Add(world, BodyKind::Dynamic, {Box({0.9f, 0.6f, 2.2f}, {0, 0.8f, 0})}, {0, 0.2f, -20});
    }
    // The chassis, added last.
    const btCollisionObject& Chassis() {
        // Relies on the newest body sitting at the end of Bullet's array: a body created after the
        // chassis would be taken for it.
        btCollisionObjectArray& objects = world.Native().getCollisionObjectArray();
        return *objects[objects.size() - 1];
    }

    engine::PhysicsWorld world;
};

// Some rays are near misses on purpose: the one beside the ball passes at x = 6.5 where the ball
// ends at 6.4, and the short one stops 0.2 m above the road.
const Ray kRays[] = {
    {"straight down onto the road", {3, 1, -3}, {3, -0.2f, -3}},
    {"slanting onto the road", {3, 1, -3}, {3.4f, -0.3f, -2.5f}},
    {"onto the tilted ramp", {0.3f, 1.5f, 10.2f}, {0.3f, -0.2f, 10.2f}},
    {"onto the thin plate", {5.2f, 0.5f, 0.3f}, {5.2f, -0.5f, 0.3f}},
    {"onto the car's roof, the upper child", {-6, 2.5f, 0}, {-6, 0.5f, 0}},
    {"into the car's side, the lower child", {-8.5f, 0.6f, 0}, {-5, 0.6f, 0}},
    {"onto the ball", {6.1f, 1.5f, 6.05f}, {6.1f, 0, 6.05f}},
    {"through the trigger to the road", {0, 1.5f, -8}, {0, -0.5f, -8}},
    {"through the chassis to the road", {0, 1.2f, -20}, {0, -0.4f, -20}},
    {"short of the road", {3, 1, -3}, {3, 0.2f, -3}},
    {"beside the ball", {6.5f, 0.4f, 5}, {6.5f, 0.4f, 7}},
    {"from inside the road", {1, -0.1f, 1}, {1, -0.4f, 1}},
};

TEST_F(WheelRaycasterTest, GatheredRaysMatchBulletsRayTest) {
    platform::WheelRaycaster exact(world.Native(), Chassis());
    platform::WheelRaycaster bullet(world.Native(), Chassis());  // never gathers: asks the world
    // Large enough to hold every ray in the table, so none of them falls back on the world.
    exact.Gather({-60, -2, -60}, {60, 5, 60});
    for (const Ray& ray : kRays) {
        SCOPED_TRACE(ray.what);
        btVehicleRaycaster::btVehicleRaycasterResult ours, theirs;
        const btVector3 from = engine::ToBullet(ray.from), to = engine::ToBullet(ray.to);
        void* ourObject = exact.castRay(from, to, ours);
        void* theirObject = bullet.castRay(from, to, theirs);
        // The same object must come back, or null from both; the hits are worth comparing only
        // then.
        ASSERT_EQ(ourObject, theirObject);
        if (!theirObject) continue;
        // Bullet stops short of the surface by a millimetre or two here, ours by the skin.
        const btScalar length = (to - from).length();
        // Moves the hit point on by the skin along the ray's unit direction, back onto the
        // surface. The name hides the raycaster called exact for the rest of the loop body.
        const btVector3 exact = ours.m_hitPointInWorld + (to - from) / length * platform::WheelRaycaster::kSkin;
        EXPECT_LT(exact.distance(theirs.m_hitPointInWorld), 3e-3f);
        // A fraction times the ray's length is a distance: a 1.2 m ray straight down from y = 1
        // meets the road at fraction 0.833, which is 1 m.
        EXPECT_NEAR(ours.m_distFraction * length + platform::WheelRaycaster::kSkin, theirs.m_distFraction * length, 3e-3f);
        // A dot product over 0.999 keeps the two normals within about 2.6 degrees of each other.
        EXPECT_GT(ours.m_hitNormalInWorld.dot(theirs.m_hitNormalInWorld), 0.999f);
    }
}

TEST_F(WheelRaycasterTest, OnlyRaysInsideTheGatheredRegionAreAnsweredExactly) {
    platform::WheelRaycaster raycaster(world.Native(), Chassis());
    btVehicleRaycaster::btVehicleRaycasterResult result;
    const btVector3 onRoad[] = {{3, 1, -3}, {3, -0.2f, -3}};
    raycaster.Gather({2, -1, -4}, {4, 2, -2});  // around the road ray only
    ASSERT_NE(raycaster.castRay(onRoad[0], onRoad[1], result), nullptr);
    // The ray runs straight down, so stopping short by the skin shows as a height of kSkin above
    // the road.
    EXPECT_NEAR(result.m_hitPointInWorld.y(), platform::WheelRaycaster::kSkin, 1e-5f) << "exact, less the skin";
    // x = 5.2 lies beyond the region's limit of 4, so this ray goes to Bullet.
    ASSERT_NE(raycaster.castRay({5.2f, 0.5f, 0.3f}, {5.2f, -0.5f, 0.3f}, result), nullptr) << "the thin plate, outside";
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.04f, 1e-3f);
    raycaster.Forget();
    ASSERT_NE(raycaster.castRay(onRoad[0], onRoad[1], result), nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0, 1e-3f) << "Bullet's answer once forgotten";
    // Shows that the exact answer is really gone, which the wider tolerance just above could not
    // tell if the skin were under a millimetre.
    EXPECT_GT(std::fabs(result.m_hitPointInWorld.y() - platform::WheelRaycaster::kSkin), 1e-5f);
}

}  // namespace
