// The traffic and scenery prefabs as the gameplay scenes use them: each loads, starts and runs
// without a single error line, and a traffic car laps the city block with its one stop per lap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/DebugLog.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/TrafficCarController.h"
#include "platform/path/PathMover.h"
#include "support/EngineTest.h"

namespace {

std::string ErrorLines() {
    std::string all;
    for (const engine::LogLine& line : engine::DebugLog::Captured())
        if (line.level == engine::LogLevel::Error) all += "\n  " + line.text;
    return all;
}

class SceneryPrefabsTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* prefab : {"traffic/TrafficCar.json", "traffic/BlockLoop.json", "scenery/DestinationMarker.json",
                                   "scenery/ScrollingSurface.json", "scenery/PosedFigure.json", "scenery/CellPhone.json"}) {
            std::ifstream in(std::string(CITYCAB_ASSET_DIR) + "/prefabs/" + prefab);
            std::stringstream text;
            text << in.rdbuf();
            WriteAsset(std::string("prefabs/") + prefab, text.str());
        }
        // The cars and the figure are drawn with the game's models.
        // A copy, not a link: asset names may not lead out of the asset folder, links included.
        std::filesystem::copy(std::filesystem::path(CITYCAB_ASSET_DIR) / "models", assetDir_ / "models");
    }
};

TEST_F(SceneryPrefabsTest, EachLoadsAndRunsWithoutAnErrorLine) {
    LoadScene("City", R"({"name": "City", "objects": [
        {"name": "Delegates", "components": [{"type": "VehicleDelegates"}]},
        {"name": "Camera", "position": [0, 5, -30], "components": [{"type": "Camera"}]},
        {"name": "Paths", "children": [{"name": "Block_A", "prefab": "prefabs/traffic/BlockLoop.json", "position": [60, 0, 100]}]},
        {"name": "Traffic", "children": [{"name": "Car_A", "prefab": "prefabs/traffic/TrafficCar.json",
                                          "overrides": {"PathMover": {"path": "/Paths/Block_A"}}}]},
        {"prefab": "prefabs/scenery/DestinationMarker.json"},
        {"prefab": "prefabs/scenery/ScrollingSurface.json", "position": [0, 0, 200]},
        {"prefab": "prefabs/scenery/PosedFigure.json", "position": [5, 0, 0]},
        {"prefab": "prefabs/scenery/CellPhone.json", "active": false}
    ]})");
    auto* car = Current().Find("Traffic/Car_A")->GetComponent<game::TrafficCarController>();
    auto* mover = Current().Find("Traffic/Car_A")->GetComponent<platform::PathMover>();
    RunFrames(1);
    const int stopAt = car->point;
    int stops = 0;
    bool wasDriving = true;
    Current().Find("CellPhone")->SetActive(true);
    for (int frame = 0; frame < 60 * 80; ++frame) {  // two laps of 280 m at 8 m/s, and the stops
        RunFrames(1);
        if (wasDriving && !car->isDriving) {
            ++stops;
            EXPECT_EQ(mover->LastReachedWaypoint(), stopAt - (stops - 1));
        }
        wasDriving = car->isDriving;
    }
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(ErrorLines(), "");
    EXPECT_NE(Current().Find("PosedFigure")->GetComponent<engine::Animator>()->GetIKPositionWeight(
                  engine::AvatarIKGoal::LeftHand),
              0);
    EXPECT_NE(Current().Find("ScrollingSurface")->GetComponent<engine::MeshRenderer>()->GetMaterial().mainTextureOffset.x, 0);
}

}  // namespace
