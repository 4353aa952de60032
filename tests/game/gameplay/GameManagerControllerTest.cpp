/*
 * Tests what the game manager does when a level begins: it adjusts shadows, reports the start,
 * fills the tank, hides the loading screen and, after a delay, opens the level. Each test sets
 * device or saved values first, then loads a scene and runs one frame, because the manager acts on
 * them in that frame. The tests then raise hub events themselves and judge the outcome mostly by
 * the lines in the shared event trace. Since that trace also keeps the events a test raises,
 * several tests clear it just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/GameManagerController.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/minimap/MiniMap.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::GameManagerController;

constexpr const char* kLevelText = "Take the lady with the umbrella to the opera.";

// The hubs, the manager, a shadowed sun, the minimap and a level and vehicle object that the
// tests announce themselves, standing in for the level controller and the vehicle manager.
const char* kScene = R"({"name": "Manager", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"name": "GameManager", "components": [{"type": "GameManagerController", "miniMap": "/MiniMap"}]},
    {"name": "Sun", "components": [{"type": "Light", "shadows": 2}]},
    {"name": "MiniMap", "components": [{"type": "MiniMap"}]},
    {"name": "Level_1", "components": [{"type": "LevelModel",
        "levelText": "Take the lady with the umbrella to the opera."}]},
    {"name": "Taxi", "tag": "Bike"}
]})";

bool Traced(const std::string& line) {
    const auto& lines = EventTrace::Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class GameManagerControllerTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both services are reached through Instance() and can carry events or a banner over from
        // an earlier test, so each test begins by emptying them.
        platform::AnalyticsService::Instance().Clear();
        platform::LocalAdService::Instance().Reset();
    }
    void TearDown() override {
        // One test leaves the clock at half speed. Restoring it here works even when a test stops
        // early on a failed assertion.
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // Loads the scene and runs its first frame, in which the manager starts.
    GameManagerController& Open() {
        LoadScene("Manager", kScene);
        RunFrames(1);
        // The reference belongs to the scene just loaded, so a test that calls Open in a loop
        // takes a new one on each pass.
        return *Current().Find("GameManager")->GetComponent<GameManagerController>();
    }
    // Open has to come first: the hub instance and Level_1 are both dereferenced or looked up in
    // the loaded scene.
    void AnnounceLevel() { game::LevelDelegates::Instance()->LevelIsSet.Raise(Current().Find("Level_1")); }
};

TEST_F(GameManagerControllerTest, ShadowsGoOffBelow3500MegabytesOnly) {
    struct Case {
        int memoryMB;
        engine::LightShadows expected;
    };
    // The pair 3499 and 3500 pins the limit as exclusive: one megabyte less removes the shadows,
    // while exactly 3500 keeps them soft.
    for (const Case& c : {Case{3499, engine::LightShadows::None}, Case{3500, engine::LightShadows::Soft},
                          Case{1024, engine::LightShadows::None}}) {
        SCOPED_TRACE(c.memoryMB);
        engine::DeviceInfo device = DefaultDevice();
        device.systemMemoryMB = c.memoryMB;
        // The engine is started again with the changed device before the scene loads, so that the
        // manager's first frame already sees this amount of memory.
        StartEngine(device);
        Open();
        EXPECT_EQ(Current().Find("Sun")->GetComponent<engine::Light>()->Shadows(), c.expected);
    }
}

TEST_F(GameManagerControllerTest, ReportsTheLevelStartOfEachMode) {
    struct Case {
        int mode;
        const char* levelKey;
        int level;
        std::vector<std::string> events;
        int currentLevel;
    };
    // Modes 0 and 1 read different saved keys and use different event names: a saved 4 in mode 0
    // gives User_Started_4, a saved 2 in mode 1 gives User_Started_LevelNo_2. Mode 2 reports
    // nothing and leaves currentLevel at 0 although level 3 is saved.
    const Case cases[] = {
        {0, "CurrentLevel", 4, {"User_Started_4"}, 4},
        {1, "CurrentLevel_Challenge", 2, {"User_Started_LevelNo_2"}, 2},
        {2, "CurrentLevel", 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The comparison below covers the full event list, so the report of the previous mode has
        // to be removed first.
        platform::AnalyticsService::Instance().Clear();
        engine::Prefs().SetInt("ModeSelection", c.mode);
        engine::Prefs().SetInt(c.levelKey, c.level);
        engine::Prefs().SetInt("CurrentTaxi", 3);
        GameManagerController& manager = Open();
        EXPECT_EQ(platform::AnalyticsService::Instance().Events(), c.events);
        EXPECT_EQ(manager.currentLevel, c.currentLevel);
        EXPECT_EQ(manager.currentVehicle, 3);
    }
}

TEST_F(GameManagerControllerTest, StartHidesTheBigBannerAndTheLoadingScreenThenOpensTheLevelAfter07s) {
    // The banner is put up beforehand so that finding none after the start shows that the manager
    // took it down.
    platform::AdsUtility::ShowBigBanner(platform::BigBannerPosition::Left);
    EventTrace::Clear();
    Open();
    AnnounceLevel();

    EXPECT_FALSE(platform::LocalAdService::Instance().CurrentLargeBanner());
    // The order matters here. The first three lines come from the manager's starting frame, and
    // the last is the test's own announcement, raised after that frame.
    EXPECT_EQ(EventTrace::Lines(), (std::vector<std::string>{"event GameDelegates.ShowFuelBar 200",
                                                             "event GameDelegates.InitFuelBar",
                                                             "event GameDelegates.ShowLoadingScreen false",
                                                             "event LevelDelegates.LevelIsSet Level_1"}));
    // With the starting lines gone, the list below holds only what the delay brings. It also shows
    // that announcing the level does not open it at once.
    EventTrace::Clear();
    RunGameSeconds(0.7);
    EXPECT_EQ(EventTrace::Lines(), (std::vector<std::string>{
                                       "event SoundDelegate.GamePlayNormalSound true",
                                       "event GameDelegates.ShowLoadingScreen false",
                                       std::string("event GameDelegates.ShowObjectiveDialog \"") + kLevelText + "\"",
                                   }));
}

TEST_F(GameManagerControllerTest, TheOpeningDelayCountsGameTime) {
    Open();
    AnnounceLevel();
    engine::Time::SetTimeScale(0.5f);
    // At half speed 0.7 s of game time takes 0.7 / 0.5 = 1.4 s of real time. The two loops stop on
    // either side of that moment, the first at about 1.3 s.
    const double started = engine::Time::RealNow();
    const std::string music = "event SoundDelegate.GamePlayNormalSound true";
    while (engine::Time::RealNow() - started < 1.3) RunFrames(1);
    EXPECT_FALSE(Traced(music)) << "0.65 s of game time have passed";
    while (engine::Time::RealNow() - started < 1.4 + 1e-6) RunFrames(1);
    // The small 1e-6 added to 1.4 keeps rounding in the summed frame times from ending the loop
    // one frame too soon.
    EXPECT_TRUE(Traced(music));
}

TEST_F(GameManagerControllerTest, EveryLoadingCompleteReopensTheLevelWithTheSameText) {
    Open();
    AnnounceLevel();
    RunGameSeconds(0.7);
    EventTrace::Clear();

    // No frame runs between this call and the check, so the reopening has to happen inside the
    // event itself, without a second 0.7 s delay.
    game::GameDelegates::Instance()->LoadingComplete.Raise();

    EXPECT_EQ(EventTrace::Lines(), (std::vector<std::string>{
                                       "event GameDelegates.LoadingComplete",
                                       "event SoundDelegate.GamePlayNormalSound true",
                                       "event GameDelegates.ShowLoadingScreen false",
                                       std::string("event GameDelegates.ShowObjectiveDialog \"") + kLevelText + "\"",
                                   }));
}

TEST_F(GameManagerControllerTest, ACityLevelStartsOnAFullTankOfTheChosenVehicle) {
    struct Case {
        int mode;
        int vehicle;
        const char* filled;  // the ShowFuelBar line, or null for no tank at all
    };
    const Case cases[] = {
        {0, 1, "event GameDelegates.ShowFuelBar 200"},
        {0, 6, "event GameDelegates.ShowFuelBar 400"},
        {0, 9, "event GameDelegates.ShowFuelBar 400"},  // a saved 9 is clamped to vehicle 6
        {1, 6, nullptr},                                // the stunt courses burn no fuel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", vehicle " << c.vehicle);
        engine::Prefs().SetInt("ModeSelection", c.mode);
        engine::Prefs().SetInt("CurrentTaxi", c.vehicle);
        // Traced searches the trace from its beginning, so a fuel line left by the previous case
        // could pass for one of this case.
        EventTrace::Clear();
        Open();
        // A null entry demands that the tank is never initialised, and the amount is then not
        // looked at.
        EXPECT_EQ(Traced("event GameDelegates.InitFuelBar"), c.filled != nullptr);
        if (c.filled) {
            EXPECT_TRUE(Traced(c.filled));
        }
    }
}

TEST_F(GameManagerControllerTest, TheMinimapFollowsTheVehicleInTheCityModeOnly) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        engine::Prefs().SetInt("ModeSelection", mode);
        GameManagerController& manager = Open();
        engine::GameObject* taxi = Current().Find("Taxi");

        game::VehicleDelegates::Instance()->VehicleIsSet.Raise(taxi);

        // The manager remembers the vehicle in both modes; only the map's target depends on the
        // mode, and it stays null in mode 1.
        EXPECT_EQ(manager.currentVehicleGO.Get(), taxi);
        auto* map = Current().Find("MiniMap")->GetComponent<platform::MiniMap>();
        EXPECT_EQ(map->Target().Get(), mode == 0 ? taxi : nullptr);
    }
}

TEST_F(GameManagerControllerTest, WithoutALevelObjectTheMusicStartsButNoDialogOpens) {
    Open();
    RunGameSeconds(0.7);
    EXPECT_TRUE(Traced("event SoundDelegate.GamePlayNormalSound true"));
    // AnnounceLevel is left out on purpose, so the delay ends with no level to take a text from.
    // That costs one error line and the dialog, but not the music.
    EXPECT_EQ(engine::DebugLog::Count("no level object has been set", engine::LogLevel::Error), 1u);
    // The dialog's line ends in the level text, so the search is for the event name within each
    // line and not for a full match.
    for (const auto& line : EventTrace::Lines()) EXPECT_EQ(line.find("ShowObjectiveDialog"), std::string::npos);
}

TEST_F(GameManagerControllerTest, MissingHubsAreNamedAndNothingBreaks) {
    LoadScene("Bare", R"({"name": "Bare", "objects": [
        {"name": "GameManager", "components": [{"type": "GameManagerController"}]}]})");
    // The two hub errors belong to the starting frame. The third error appears only when the 0.7 s
    // delay has passed and the level should open.
    RunFrames(1);
    for (const char* hub : {"no LevelDelegates hub", "no VehicleDelegates hub"})
        EXPECT_EQ(engine::DebugLog::Count(hub, engine::LogLevel::Error), 1u) << hub;
    RunGameSeconds(0.7);
    EXPECT_EQ(engine::DebugLog::Count("the level cannot open", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(EventTrace::Lines().empty());
}

}  // namespace
