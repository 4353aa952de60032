/*
 * Runs the real GamePlay scene for one second of game time and checks that its parts work together
 * to open the first city level. It follows the order of the hub events in the trace, then looks at
 * the analytics log line, the active level object, the sun's shadows and the error log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/render/Light.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/EngineTest.h"

namespace {

constexpr const char* kLevel1Text = "Pick up the customer waiting by the fountain and drive them to the station.";

// True when `wanted` appear in `lines` in this order (other lines may come between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Each line can satisfy only one wanted entry. The loading screen line is wanted twice, so a
    // trace holding it once stops the count there and the result is false.
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}

class GamePlaySceneTest : public support::EngineTest {};

TEST_F(GamePlaySceneTest, TheFirstCityLevelOpensAfter07SecondsOfGameTime) {
    platform::AnalyticsService::Instance().Clear();
    LoadRealScene("GamePlay");
    // One second leaves 0.3 s of room after the opening delay of 0.7 s.
    RunGameSeconds(1.0);

    const auto& trace = engine::EventTrace::Lines();
    EXPECT_TRUE(InOrder(trace, {
                                   "event GameDelegates.ShowLoadingScreen false",
                                   "event LevelDelegates.LevelIsSet Level_1",
                                   "event SoundDelegate.GamePlayNormalSound true",
                                   "event GameDelegates.ShowLoadingScreen false",
                                   std::string("event GameDelegates.ShowObjectiveDialog \"") + kLevel1Text + "\"",
                               }))
        << ::testing::PrintToString(trace);
    EXPECT_TRUE(engine::DebugLog::Contains("Analytics: User_Started_1"));
    // Only the level being played may be active, so its neighbour is checked as well.
    EXPECT_TRUE(Current().Find("LevelController/Level_1")->ActiveSelf());
    EXPECT_FALSE(Current().Find("LevelController/Level_2")->ActiveSelf());
    EXPECT_EQ(Current().Find("Sun")->GetComponent<engine::Light>()->Shadows(), engine::LightShadows::Soft);
    EXPECT_EQ(engine::DebugLog::Count("", engine::LogLevel::Error), 0u);
}

}  // namespace
