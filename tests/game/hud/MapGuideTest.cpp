/*
 * Drives the minimap guide through a small scene built from JSON and checks its route, distance
 * label, pin and arrow. The fixture loads the scene and runs one frame, so a test starts with a
 * plan from the car to the pick-up already made. Tests then move the car, switch the destination
 * groups or take away the map's target, and read the results from the guide and the objects under
 * MapPanel. The guide reacts when it updates, so frames must run between a change and its check.
 */
#include "game/hud/MapGuide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/world/ParkingManagerController.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

// The guide over a map that follows a car round a small road net:
//
//   3 ------- 2
//   |         |
//   0 ------- 1 ---- 4        and an island street 5 - 6 far off.
//
// The level's open spots are its destinations: the pick-up first, then the drop-off.
namespace {

using engine::Vec3;
using game::MapGuide;

// With laneOffset 2.5 the car stands at z -2.5 in the eastbound lane and the pick-up at x 102.5 in
// the northbound one. Paths with a leading slash start at the scene root; the guide's own, such as
// Route, start at MapPanel. Dropoffs begins inactive, so the pick-up is the first destination.
constexpr const char* kScene = R"({"name": "Guide", "objects": [
    {"name": "Roads", "components": [{"type": "RoadGraph", "laneOffset": 2.5,
        "nodes": [[0, 0, 0], [100, 0, 0], [100, 0, 100], [0, 0, 100], [200, 0, 0], [500, 0, 500], [600, 0, 500]],
        "links": [[0, 1], [1, 2], [2, 3], [3, 0], [1, 4], [5, 6]]}]},
    {"name": "Car", "position": [50, 0, -2.5], "rotation": [0, 90, 0]},
    {"name": "MapCamera", "components": [{"type": "MiniMap", "target": "/Car", "viewRadius": 60}, {"type": "Camera", "targetTexture": "MiniMap"}]},
    {"name": "Level_1", "components": [{"type": "LevelModel"}], "children": [
        {"name": "Start"},
        {"name": "Pickups", "children": [{"name": "Spot", "position": [102.5, 0, 90],
                                          "components": [{"type": "ParkingManagerController"}]}]},
        {"name": "Dropoffs", "active": false, "children": [{"name": "Spot", "position": [550, 0, 502.5],
                                                            "components": [{"type": "ParkingManagerController"}]}]}]},
    {"name": "MapPanel", "components": [
        {"type": "RectTransform", "sizeDelta": [220, 220]},
        {"type": "MapGuide", "route": "Route", "arrow": "Player", "pin": "Pin", "distance": "Distance", "distanceText": "Distance/Text"}],
     "children": [
        {"name": "Route", "components": [{"type": "RectTransform"}, {"type": "Polyline"}]},
        {"name": "Pin", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Player", "active": false, "components": [{"type": "RectTransform"}, {"type": "Polyline"}]},
        {"name": "Distance", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]})";

class MapGuideTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Guide", kScene);
        guide = Current().Find("MapPanel")->GetComponent<MapGuide>();
        car = Current().Find("Car");
        RunFrames(1);
    }
    void PlaceCar(const Vec3& position, float yaw) {
        car->GetTransform().SetPosition(position);
        car->GetTransform().SetEulerAngles({0, yaw, 0});
        // A little more than kLabelSeconds passes, so the shown metres and the label have been
        // refreshed for the new place.
        RunGameSeconds(MapGuide::kLabelSeconds + 0.05);
    }
    bool Shown(const char* part) { return Current().Find(std::string("MapPanel/") + part)->ActiveSelf(); }
    std::string Label() { return Current().Find("MapPanel/Distance/Text")->GetComponent<engine::Text>()->GetText(); }
    engine::Vec2 PinAnchor() { return Current().Find("MapPanel/Pin")->GetComponent<engine::RectTransform>()->anchorMin; }
    const engine::Polyline& Line() { return *Current().Find("MapPanel/Route")->GetComponent<engine::Polyline>(); }

    MapGuide* guide = nullptr;
    engine::GameObject* car = nullptr;
};

// Reachable: east then north round the block, about 50 + 90 m. The same spot: nothing left to
// drive. Unreachable (the island): no line, the distance as the crow flies.
TEST_F(MapGuideTest, RouteAndDistanceToReachableSameAndUnreachableDestinations) {
    // The ranges follow from the coordinates. Reachable is 52.5 m east plus 92.5 m north, 145 m
    // with a square corner. Unreachable is the straight line over 500 m east and 505 m north,
    // about 711 m.
    const struct {
        const char* name;
        Vec3 car;
        bool dropOff;
        bool routed;
        int metresLow, metresHigh;
    } cases[] = {
        {"reachable", {50, 0, -2.5f}, false, true, 135, 150},
        {"same spot", {102.5f, 0, 90}, false, true, 0, 1},
        {"unreachable", {50, 0, -2.5f}, true, false, 705, 715},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Current().Find("Level_1/Pickups")->SetActive(!c.dropOff);
        Current().Find("Level_1/Dropoffs")->SetActive(c.dropOff);
        PlaceCar(c.car, 90);
        EXPECT_TRUE(Shown("Pin"));
        EXPECT_TRUE(Shown("Distance"));
        EXPECT_TRUE(Shown("Player"));
        EXPECT_GE(guide->ShownMetres(), c.metresLow);
        EXPECT_LE(guide->ShownMetres(), c.metresHigh);
        EXPECT_EQ(Label(), std::to_string(guide->ShownMetres()) + " m");
        // Comparing the two truth values tests both ways: a routed case needs at least two points,
        // and the island case must have fewer.
        EXPECT_EQ(guide->Route().size() >= 2, c.routed);
        EXPECT_EQ(Line().points.size() >= 2, c.routed) << "a line on the map only where there is a route";
        if (c.routed) {
            const char* spot = c.dropOff ? "Level_1/Dropoffs/Spot" : "Level_1/Pickups/Spot";
            EXPECT_LT(engine::Distance(guide->Route().back(), Current().Find(spot)->GetTransform().Position()), 0.01f)
                << "the route ends on the spot";
        }
    }
}

TEST_F(MapGuideTest, TheRouteIsPlannedAgainOnlyForANewDestinationOrWhenTheCarStrays) {
    ASSERT_GE(guide->Route().size(), 2u);
    const Vec3 firstStart = guide->Route().front();
    PlaceCar({80, 0, -2.5f}, 90);  // on along the route
    // The start of the route marks which plan is in use: it stays put while the car follows the
    // plan and changes when a new one is made.
    EXPECT_EQ(guide->Route().front(), firstStart) << "still the first plan";
    const int nearer = guide->ShownMetres();
    // From x 80 there are 22.5 m east and 92.5 m north left, 115 m, which is 30 less than from x
    // 50.
    EXPECT_NEAR(nearer, 115, 5) << "the distance follows the car along the route";

    PlaceCar({60, 0, 30}, 90);  // in the middle of the block, far off every street
    // PlaceCar waits for the label, not for planning, so a full kReplanSeconds is added for the
    // strayed car's new plan.
    RunGameSeconds(MapGuide::kReplanSeconds);
    EXPECT_NE(guide->Route().front(), firstStart) << "planned again from where the car strayed to";

    Current().Find("Level_1/Pickups/Spot")->GetComponent<game::ParkingManagerController>()->isReached = true;
    Current().Find("Level_1/Dropoffs")->SetActive(true);
    // One frame is enough here, as a new destination does not wait for the replanning interval.
    RunFrames(1);
    EXPECT_TRUE(guide->Route().empty()) << "the drop-off lies on the island: planned at once, and no way there";
}

TEST_F(MapGuideTest, ThePinSitsOnItsPlaceOnTheMapOrAtTheEdgeTowardsIt) {
    // Heading east, with the map turned east up, the pick-up lies 52 m ahead and 92 m to the
    // left: off the map, which shows 60 m to each edge.
    PlaceCar({50, 0, -2.5f}, 90);
    const engine::Vec2 far = PinAnchor();
    // The larger of the two offsets from the centre decides whether the pin touches the edge; here
    // it is the sideways one, since 92.5 m exceeds 52.5 m.
    EXPECT_NEAR(std::max(std::fabs(far.x - 0.5f), std::fabs(far.y - 0.5f)), 0.5f - MapGuide::kPinInset, 1e-3f) << "on the edge";
    EXPECT_GT(far.y, 0.5f) << "ahead";
    EXPECT_LT(far.x, 0.5f) << "to the left";

    PlaceCar({102.5f, 0, 60}, 0);  // heading north, 30 m short of the pick-up
    const engine::Vec2 near = PinAnchor();
    EXPECT_NEAR(near.x, 0.5f, 1e-3f);
    EXPECT_NEAR(near.y, 0.5f + 0.5f * 30 / 60, 1e-3f) << "straight ahead, half way to the top edge";
    EXPECT_NEAR(Current().Find("MapPanel/Player")->GetComponent<engine::Polyline>()->rotation, 0, 1e-3f)
        << "the map turns with the car: the arrow points up";
}

TEST_F(MapGuideTest, WithNoDestinationOrNoCarThePartsHide) {
    Current().Find("Level_1/Pickups")->SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(Shown("Pin"));
    EXPECT_FALSE(Shown("Distance"));
    EXPECT_TRUE(Shown("Player")) << "the car is still on the map";
    EXPECT_TRUE(Line().points.empty());
    // -1 stands for no distance, which keeps it apart from 0 metres at the destination.
    EXPECT_EQ(guide->ShownMetres(), -1);

    // The destination comes back first, so that the missing car is the one reason left for the pin
    // to hide.
    Current().Find("Level_1/Pickups")->SetActive(true);
    Current().Find("MapCamera")->GetComponent<platform::MiniMap>()->SetTarget(nullptr);
    RunFrames(1);
    EXPECT_FALSE(Shown("Pin"));
    EXPECT_FALSE(Shown("Player"));
}

TEST_F(MapGuideTest, GuidingAlongThePlannedRouteAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    PlaceCar({50, 0, 40}, 90);  // a plan from off the streets grows the buffers the longest way
    RunGameSeconds(MapGuide::kReplanSeconds + 0.1);
    // Counted after the warm-up, so buffers that grew for the longer plan are already paid for.
    const size_t before = support::AllocationCounter::Count();
    for (int frame = 0; frame < 60; ++frame) {
        car->GetTransform().SetPosition({20.0f + frame, 0, -2.5f});
        RunFrames(1);
    }
    EXPECT_EQ(support::AllocationCounter::Count(), before);
}

}  // namespace
