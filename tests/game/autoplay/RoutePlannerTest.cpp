#include "game/autoplay/RoutePlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::RoutePlanner;

constexpr float kLane = 2.5f;
const Vec3 kNorth{0, 0, 1};

// A ring of four streets round a block, 100 m a side, with a long way round to a dead end:
//
//   3 ------- 2
//   |         |
//   0 ------- 1 ---- 4 (a spur east)
//
// and a separate island street 5 - 6 far away.
class RoutePlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<Vec3> nodes = {{0, 0, 0},   {100, 0, 0}, {100, 0, 100}, {0, 0, 100},
                                         {200, 0, 0}, {500, 0, 500}, {600, 0, 500}};
        const std::vector<Vec2> links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {5, 6}};
        planner.SetGraph(nodes, links, kLane);
    }

    // Whether the route passes within `metres` of `point`.
    bool PassesNear(const Vec3& point, float metres) const {
        return std::any_of(route.begin(), route.end(),
                           [&](const Vec3& p) { return engine::Distance(p, point) <= metres; });
    }

    RoutePlanner planner;
    std::vector<Vec3> route;
};

TEST_F(RoutePlannerTest, TakesTheShorterWayRoundTheBlockAndEndsOnTheTarget) {
    // From the middle of the south street to just beside the north-east corner, heading east:
    // east then north (about 150 m), not west, north and east (about 250 m).
    const Vec3 target{102, 0, 90};
    ASSERT_TRUE(planner.Plan({50, 0, 1}, {1, 0, 0}, target, route));
    EXPECT_TRUE(PassesNear({100, 0, 0}, 4)) << "the route should turn at the south-east corner";
    EXPECT_FALSE(PassesNear({0, 0, 0}, 10)) << "the route goes the long way round";
    EXPECT_EQ(route.back(), target);
}

TEST_F(RoutePlannerTest, EntersAtTheNearestLinkAndLeavesAtTheLinkNearestTheTarget) {
    // Start beside the west street, target beside the spur: the route begins on the west street
    // level with the car and ends on the spur level with the target.
    ASSERT_TRUE(planner.Plan({-6, 0, 40}, kNorth * -1, {150, 0, -7}, route));
    ASSERT_GE(route.size(), 3u);
    EXPECT_NEAR(route.front().z, 40, 0.5f) << "entered where the car stands beside the street";
    EXPECT_NEAR(std::abs(route.front().x), kLane, 0.5f);
    const Vec3 last_lane = route[route.size() - 2];
    EXPECT_NEAR(last_lane.x, 150, 0.5f) << "left the spur level with the target";
    const RoutePlanner::LinkPoint near_spur = planner.NearestLink({150, 0, -7});
    EXPECT_EQ(near_spur.link, 4);
    EXPECT_NEAR(near_spur.along, 0.5f, 1e-4f);
}

// Driving a street one way keeps to its right, the other way to the other side.
TEST_F(RoutePlannerTest, KeepsToTheRightOfTheDirectionOfTravel) {
    struct Case {
        const char* name;
        Vec3 from, heading, to;
        float laneX;  // the west street runs along x = 0
    };
    const Case cases[] = {
        {"northwards", {0, 0, 10}, kNorth, {0, 0, 90}, +kLane},
        {"southwards", {0, 0, 90}, kNorth * -1, {0, 0, 10}, -kLane},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(planner.Plan(c.from, c.heading, c.to, route)) << c.name;
        for (size_t i = 0; i + 1 < route.size(); ++i) EXPECT_NEAR(route[i].x, c.laneX, 0.01f) << c.name << " point " << i;
    }
}

TEST_F(RoutePlannerTest, CornersKeepTheLaneOnBothStreets) {
    // East along the south street, left at the south-east corner: the corner point sits where
    // the right lanes of both streets meet, on the outside of a left turn.
    ASSERT_TRUE(planner.Plan({50, 0, 0}, {1, 0, 0}, {100, 0, 60}, route));
    EXPECT_TRUE(PassesNear({100 + kLane, 0, -kLane}, 0.01f)) << "lane corner of a left turn";
}

TEST_F(RoutePlannerTest, TurningRoundOnTheSpotCostsItsPenalty) {
    // Facing north on the west street with the target 20 m behind: with a cheap turn the car
    // turns where it stands; with a dear one it drives on to the crossing and turns there.
    planner.turnPenalty = 40;
    ASSERT_TRUE(planner.Plan({0, 0, 50}, kNorth, {0, 0, 30}, route));
    EXPECT_FALSE(PassesNear({0, 0, 100}, 10)) << "turned on the spot";
    planner.turnPenalty = 1000;
    ASSERT_TRUE(planner.Plan({0, 0, 50}, kNorth, {0, 0, 30}, route));
    EXPECT_TRUE(PassesNear({0, 0, 100}, 5)) << "turned at the crossing ahead";
    EXPECT_FALSE(PassesNear({100, 0, 100}, 10)) << "no lap of the block";
    // Facing the target, no penalty applies either way.
    ASSERT_TRUE(planner.Plan({0, 0, 50}, kNorth * -1, {0, 0, 30}, route));
    EXPECT_LE(route.size(), 3u);
}

TEST_F(RoutePlannerTest, RefusesATargetOnAnotherIslandAndAnEmptyGraph) {
    route.push_back({1, 2, 3});
    EXPECT_FALSE(planner.Plan({50, 0, 0}, kNorth, {550, 0, 502}, route));
    EXPECT_TRUE(route.empty());
    RoutePlanner empty;
    EXPECT_FALSE(empty.Plan({0, 0, 0}, kNorth, {10, 0, 0}, route));
    EXPECT_TRUE(route.empty());
}

TEST_F(RoutePlannerTest, ReplanningIntoAGrownRouteAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    ASSERT_TRUE(planner.Plan({-3, 0, 10}, kNorth, {200, 0, 3}, route));  // grows every buffer
    const size_t before = support::AllocationCounter::Count();
    for (int i = 0; i < 20; ++i) planner.Plan({50, 0, 1}, {1, 0, 0}, {102, 0, 90.0f - static_cast<float>(i)}, route);
    EXPECT_EQ(support::AllocationCounter::Count(), before);
}

TEST(RoutePlannerGraph, DropsLinksToNodesThatDoNotExist) {
    RoutePlanner planner;
    const std::vector<Vec3> nodes = {{0, 0, 0}, {10, 0, 0}};
    const std::vector<Vec2> links = {{0, 1}, {1, 7}, {-1, 0}, {1, 1}, {0.5f, 1}};
    planner.SetGraph(nodes, links, kLane);
    EXPECT_EQ(planner.DroppedLinks(), 4);
    std::vector<Vec3> route;
    EXPECT_TRUE(planner.Plan({1, 0, 0}, {1, 0, 0}, {9, 0, 0}, route));
}

}  // namespace
