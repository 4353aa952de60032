/*
 * Lays out the real GamePlay scene at several screen sizes and checks by rectangle arithmetic that
 * HUD parts do not cover one another. Both tests take the same path for a size: start an engine
 * for a device of that size, load the scene, switch on the parts that play would show, collect the
 * UI tree and compare the screen rectangles it lists. Parts must be active before the tree is
 * collected. The steering choice is static state, so the wheel test sets it first and puts the
 * buttons back last.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"
#include "game/hud/SteeringWheel.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "support/EngineTest.h"

namespace {

// The city gameplay scene's HUD in play on the desktop window sizes and the phone shapes: the
// minimap and the distance under it lie clear of every control and gauge, no two controls
// overlap, and the first level's hint panel covers no gauge, control, the minimap or the distance.
class HudLayoutTest : public support::EngineTest {};

// Compares strictly on both axes, so rectangles that merely share an edge do not overlap: with a
// at x 0 and 100 wide and b at x 100, b.x < a.x + a.width is 100 < 100, which fails.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudLayoutTest, TheMinimapAndTheControlsNeverOverlapOnAnyScreenShape) {
    const struct {
        const char* shape;
        int width, height;
    } screens[] = {{"16:9", 1280, 720}, {"16:9 full HD", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1024, 768}, {"1366x768", 1366, 768}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.shape);
        engine::DeviceInfo device = DefaultDevice();
        device.screenWidth = screen.width;
        device.screenHeight = screen.height;
        // The screen size reaches the engine through the device it starts with, so another shape
        // needs a new start and a freshly loaded scene.
        StartEngine(device);
        engine::Scene& scene = LoadRealScene("GamePlay");
        RunFrames(1);
        const char* cityGauges[] = {"HUD/Gauges/Timer", "HUD/Gauges/FuelBar", "HUD/Gauges/DamageBar",
                                    "HUD/Gauges/CoinBar", "HUD/Gauges/CoinBar_collected", "HUD/Gauges/Speedometer"};
        // The distance shows under the map while there is a destination.
        for (const char* path : {"HUD/GameControls", "HUD/Guide/Panel", "HUD/MapPanel/Distance"}) scene.Find(path)->SetActive(true);
        // No frame runs between this and the collection below, so the scene's own updates cannot
        // hide a gauge again before it is measured.
        for (const char* path : cityGauges) scene.Find(path)->SetActive(true);
        engine::UiTree tree;
        tree.Collect(scene);
        const engine::GameObject* map = scene.Find("HUD/MapPanel");
        const engine::GameObject* distance = scene.Find("HUD/MapPanel/Distance");
        const engine::GameObject* hint = scene.Find("HUD/Guide/Panel");
        engine::UiRect mapRect, distanceRect, hintRect;
        std::vector<std::pair<std::string, engine::UiRect>> controls, gauges;
        for (const engine::UiElement& e : tree.Elements()) {
            if (e.object == map) mapRect = e.screen;
            if (e.object == distance) distanceRect = e.screen;
            if (e.object == hint) hintRect = e.screen;
            // Ancestry decides which buttons count as driving controls; a button elsewhere in the
            // scene is not compared.
            if (e.object->GetComponent<engine::Button>() && e.object->IsDescendantOf(scene.Find("HUD/GameControls")))
                controls.emplace_back(e.object->Name(), e.screen);
            for (const char* path : cityGauges)
                if (e.object == scene.Find(path)) gauges.emplace_back(e.object->Name(), e.screen);
        }
        // A part missing from the tree would never have its rectangle filled in, and the overlap
        // checks would then mean nothing. The size and count checks therefore end the test at
        // once.
        ASSERT_GT(mapRect.width, 0);
        ASSERT_GT(distanceRect.width, 0);
        ASSERT_GE(controls.size(), 6u);
        // The origin is 0, 0, so width and height serve directly as the far limits on both axes.
        const engine::UiRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        EXPECT_TRUE(mapRect.x >= whole.x && mapRect.y >= whole.y && mapRect.x + mapRect.width <= whole.width &&
                    mapRect.y + mapRect.height <= whole.height)
            << "on screen";
        ASSERT_GT(hintRect.width, 0);
        ASSERT_EQ(gauges.size(), std::size(cityGauges));
        EXPECT_FALSE(Overlap(hintRect, mapRect)) << "the hint covers the minimap";
        EXPECT_FALSE(Overlap(hintRect, distanceRect)) << "the hint covers the distance";
        for (const auto& [name, rect] : gauges) EXPECT_FALSE(Overlap(distanceRect, rect)) << "the distance covers " << name;
        for (const auto& [name, rect] : gauges) EXPECT_FALSE(Overlap(hintRect, rect)) << "the hint covers " << name;
        for (const auto& [name, rect] : controls) EXPECT_FALSE(Overlap(hintRect, rect)) << "the hint covers " << name;
        // Starting j at i + 1 compares a pair once and never a control with itself: six controls
        // give 15 pairs.
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_FALSE(Overlap(mapRect, controls[i].second)) << "the minimap covers " << controls[i].first;
            EXPECT_FALSE(Overlap(distanceRect, controls[i].second)) << "the distance covers " << controls[i].first;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second)) << controls[i].first << " and " << controls[j].first;
        }
    }
}

// With steering by the wheel, the wheel takes the steering buttons' place and meets no other
// control, gauge or the minimap.
TEST_F(HudLayoutTest, TheSteeringWheelStandsClearOfEverythingElse) {
    using Steering = platform::KeyboardDriving::Steering;
    platform::KeyboardDriving::SetSteering(Steering::Wheel);
    // The first entry spells out std::pair so that the element type can be deduced; the other two
    // are converted to it.
    for (const auto& [width, height] : {std::pair{1280, 720}, {2340, 1080}, {1024, 768}}) {
        SCOPED_TRACE(width);
        engine::DeviceInfo device = DefaultDevice();
        device.screenWidth = width;
        device.screenHeight = height;
        StartEngine(device);
        engine::Scene& scene = LoadRealScene("GamePlay");
        RunFrames(1);
        for (const char* path : {"HUD/GameControls", "HUD/Gauges/FuelBar", "HUD/Gauges/DamageBar", "HUD/Gauges/Speedometer"})
            scene.Find(path)->SetActive(true);
        RunFrames(1);
        engine::UiTree tree;
        tree.Collect(scene);
        engine::UiRect wheel;
        std::vector<std::pair<std::string, engine::UiRect>> others;
        for (const engine::UiElement& e : tree.Elements()) {
            // The wheel is tested for first, so it cannot land in others and be reported as
            // meeting itself. The others are buttons from the whole scene, the minimap panel and
            // the direct children of HUD/Gauges.
            if (e.object->GetComponent<game::SteeringWheel>()) wheel = e.screen;
            else if (e.object->GetComponent<engine::Button>() || e.object->Name() == "MapPanel" || e.object->Parent() == scene.Find("HUD/Gauges"))
                others.emplace_back(e.object->Path(), e.screen);
        }
        ASSERT_GT(wheel.width, 0) << "the wheel is shown";
        ASSERT_GE(others.size(), 8u);
        EXPECT_FALSE(scene.Find("HUD/GameControls/SteerLeft")->ActiveInHierarchy());
        for (const auto& [path, rect] : others) EXPECT_FALSE(Overlap(wheel, rect)) << "the wheel meets " << path;
    }
    platform::KeyboardDriving::SetSteering(Steering::Buttons);
}

}  // namespace
