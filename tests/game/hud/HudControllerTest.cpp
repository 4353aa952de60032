/*
 * Drives the real HUD prefab through whole levels and checks what the player sees, hears and is
 * paid. Open saves the mode and level, loads the scene, runs the first frame and then empties the
 * traces, so a test counts only what it causes itself. Events raised on the delegate hubs and
 * presses on the buttons go in; object visibility, label texts, saved preferences, time scale,
 * analytics and the local ad service are read back. Many cases rest on a fixed chain: closing the
 * objective starts the level, a failure screen stands for 2 s of game time, and the fail dialog
 * follows and may offer a continue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/WebPage.h"
#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SoundDelegate.h"
#include "game/core/TimeScalePriority.h"
#include "game/hud/HudController.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/minimap/MiniMap.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::HudController;

// The real HUD prefab with the scene references it needs from outside: the level controller
// with three levels (a 3 s pick-up, a 0 s pick-up, a phone-call cut scene), the minimap, the
// cut scene object, a follow camera and the player's taxi with its dashboard.
const char* kScene = R"({"name": "HudLevel", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"prefab": "prefabs/hud/HUD.json", "overrides": {"HudController": {
        "miniMap": "/MiniMap", "cutSceneObject": "/PhoneCall", "levelController": "/LevelController",
        "dashboard": "/Dashboard",
        "totalCoins": 12, "totalRings": 8, "totalStunts": 3}}},
    {"name": "MiniMap", "components": [{"type": "MiniMap"}]},
    {"name": "PhoneCall", "active": false},
    {"name": "Camera", "components": [{"type": "FollowCamera"}]},
    {"name": "Taxi", "tag": "Bike", "components": [{"type": "CarController"}]},
    {"name": "Dashboard", "components": [{"type": "Dashboard", "vehicle": "/Taxi"}]},
    {"name": "LevelController", "components": [{"type": "LevelController"}], "children": [
        {"name": "Level_1", "active": false, "components": [{"type": "LevelModel", "isCustomer": true,
            "levelText": "Drive the lady to the opera."}], "children": [
            {"name": "Start"},
            {"name": "Pickups", "children": [{"name": "Pickup_0", "components": [{"type": "PointModel", "numSec": 3}]}]},
            {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}]}]},
        {"name": "Level_2", "active": false, "components": [{"type": "LevelModel"}], "children": [
            {"name": "Start"},
            {"name": "Pickups", "children": [{"name": "Pickup_0", "components": [{"type": "PointModel", "numSec": 0}]}]},
            {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}]}]},
        {"name": "Level_3", "active": false, "components": [{"type": "LevelModel", "hasCutScene": true}], "children": [
            {"name": "Start"},
            {"name": "Pickups", "children": [{"name": "Pickup_0", "components": [{"type": "PointModel", "numSec": 9}]}]},
            {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}]}]}
    ]}
]})";

// Reads from the project's own asset folder, which the build passes in as CITYCAB_ASSET_DIR. A
// file that cannot be opened gives an empty string and no error here, so the failure shows up
// later, when the prefab is loaded.
std::string ReadRealAsset(const std::string& relative) {
    std::ifstream in(std::string(CITYCAB_ASSET_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts exact lines since the last EventTrace::Clear, arguments included: "ShowTimer 3" does not
// match "ShowTimer 30".
size_t Traced(const std::string& line) {
    const auto& lines = EventTrace::Lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// The trace lines of one hub (or any prefix), in order.
std::vector<std::string> TracedWith(const std::vector<std::string>& prefixes) {
    // A line is added once for each prefix it starts with, so the prefixes passed in should not
    // overlap, or lines would appear twice.
    std::vector<std::string> out;
    for (const auto& line : EventTrace::Lines())
        for (const auto& prefix : prefixes)
            if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

// Returns the service's live list by reference, so it goes on growing until the service is
// cleared.
const std::vector<std::string>& Analytics() { return platform::AnalyticsService::Instance().Events(); }

// Holds the shared set-up and a small vocabulary for the tests: Shown, TextAt and FillAt read the
// HUD, Press taps a button, Game reaches the event hub. The object paths start at the scene root,
// and the component a helper asks for has to be on the object.
class HudControllerTest : public support::EngineTest {
protected:
    // The analytics, ad service, ad counter, isNext flag and opened web pages live in singletons
    // and statics, which outlive a test, so each test has to start by resetting them.
    void SetUp() override {
        EngineTest::SetUp();
        platform::AnalyticsService::Instance().Clear();
        platform::LocalAdService::Instance().Reset();
        platform::AdsUtility::adCounter = 0;
        game::GameConstants::isNext = false;
        engine::WebPage::ClearOpened();
        // Uses the shipped prefab and not a copy written for the test, so a renamed object or a
        // lost reference in the asset fails here.
        WriteAsset("prefabs/hud/HUD.json", ReadRealAsset("prefabs/hud/HUD.json"));
        for (const char* scene : {"MainMenu", "GamePlay", "GamePlay_stunt"})
            WriteAsset(std::string("scenes/") + scene + ".scene.json",
                       std::string(R"({"name": ")") + scene + R"(", "objects": []})");
    }
    // Dialogs slow the world to a thousandth. A test that ends inside one would pass that speed on
    // to the next test if both values were not put back.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Time::SetFixedDeltaTime(0.02f);
        EngineTest::TearDown();
    }

    // Loads the level scene in `mode` at `level` and runs the first frame, in which the HUD starts.
    HudController& Open(int mode = 0, int level = 1) {
        engine::Prefs().SetInt("ModeSelection", mode);
        // Each mode keeps its level under its own key, so just the key of the chosen mode is
        // written.
        engine::Prefs().SetInt(mode == 0 ? "CurrentLevel" : "CurrentLevel_Challenge", level);
        LoadScene("HudLevel", kScene);
        RunFrames(1);
        // The start itself raises events, so both records are emptied after the first frame. Tests
        // interested in the start look at handler counts, labels and preferences instead.
        EventTrace::Clear();
        platform::AnalyticsService::Instance().Clear();
        return Hud();
    }
    // Looks the HUD up in the current scene on each call, so it stays valid after another Open,
    // unlike a reference kept from an earlier one.
    HudController& Hud() { return *Current().Find("HUD")->GetComponent<HudController>(); }
    // The expectation does not stop the test; it puts the path into the failure message before the
    // object is used.
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* object = Current().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& path) { return At(path).ActiveSelf(); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }
    float FillAt(const std::string& path) { return At(path).GetComponent<engine::Image>()->FillAmount(); }
    // Returns whether the button took the press. A button covered by a dialog returns false, which
    // the pause test relies on.
    bool Press(const std::string& path) { return At(path).GetComponent<engine::Button>()->Press(); }
    game::GameDelegates& Game() { return *game::GameDelegates::Instance(); }
    // What the game manager and the player do to start the level.
    void CloseObjective() {
        Game().ShowObjectiveDialog.Raise("Drive the lady to the opera.");
        // An ASSERT inside a helper leaves the helper and not the calling test, so the test
        // carries on after a failure here.
        ASSERT_TRUE(Press("HUD/ObjectiveDialog/OkButton"));
    }
    // Runs to the fail dialog of a countdown that ran out.
    void FailByTime() {
        // Level 1 allows 3 s, so 3.05 s runs the countdown out with a little to spare. The next 2
        // s are the time the time-over screen stands before the fail dialog replaces it.
        CloseObjective();
        RunGameSeconds(3.05);
        RunGameSeconds(2);
    }
    std::string SceneFile() { return Current().File().filename().string(); }
};

// ---------------------------------------------------------------------------------------------
// Start

TEST_F(HudControllerTest, StartHearsEveryGaugeAndDialogEventOnceAndHidesTheControls) {
    engine::Prefs().SetInt("MyCoins", 340);
    Open();
    game::GameDelegates& game = Game();
    // Expands the argument list into one handler count per event. 23 events are listed, so the
    // result must be 23 ones: a 0 is an event the HUD misses, a 2 one it would handle twice. An
    // event added to the list needs the 23 raised as well.
    auto handlers = [](const auto&... events) { return std::vector<size_t>{events.HandlerCount()...}; };
    EXPECT_EQ(handlers(game.ResetVehicleControls, game.ShowLoadingScreen, game.ShowFuelBar, game.InitFuelBar,
                       game.ShowDangerBar, game.InitDangerBar, game.ShowTimer, game.InitTimer, game.ShowDamageBar,
                       game.InitDamageBar, game.ShowCoinBar, game.UpdateCoinBar, game.ShowLevelSuccessDialog,
                       game.ShowLevelFailDialog, game.ShowRateUsDialog, game.ShowObjectiveDialog,
                       game.ShowTimeOverScreen, game.ShowFuelEndedScreen, game.ShowCoinsCollectedBar,
                       game.ShowRingsCollectedBar, game.ShowStuntsCollectedBar, game.ShowTasksCollectedBar,
                       game.StopTimer),
              std::vector<size_t>(23, 1));
    EXPECT_EQ(game.LoadingComplete.HandlerCount(), 0u) << "the game manager's, not the HUD's";
    // The controls stay hidden until the objective dialog is closed, so the player cannot drive
    // while it is being read.
    EXPECT_FALSE(Shown("HUD/GameControls"));
    EXPECT_TRUE(Shown("HUD/Gauges/CoinBar"));
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "340");
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 340) << "showing the coins changes nothing";
}

TEST_F(HudControllerTest, TheRatePromptComesEveryFifthStartUntilNever) {
    struct Case {
        int rateNever;
        int countBefore;  // -1: absent
        int countAfter;
        bool prompt;
    };
    // A start first raises the saved count and then prompts if the new count is a multiple of
    // five: 4 becomes 5 and prompts, 5 becomes 6 and does not. An absent count starts from 0. With
    // RateNever set the count is not touched, so 4 stays 4.
    const Case cases[] = {{0, -1, 1, false}, {0, 4, 5, true}, {0, 5, 6, false}, {0, 9, 10, true}, {1, 4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RateNever " << c.rateNever << ", RateCount " << c.countBefore);
        engine::Prefs().SetInt("RateNever", c.rateNever);
        if (c.countBefore < 0)
            engine::Prefs().DeleteKey("RateCount");
        else
            engine::Prefs().SetInt("RateCount", c.countBefore);
        Open();
        EXPECT_EQ(engine::Prefs().GetInt("RateCount"), c.countAfter);
        // A due prompt is not dropped when another dialog is open; it comes up once the objective
        // is closed.
        Game().ShowObjectiveDialog.Raise("Drive the lady to the opera.");
        EXPECT_FALSE(Shown("HUD/RateUsDialog")) << "one dialog at a time: the prompt waits for the objective";
        ASSERT_TRUE(Press("HUD/ObjectiveDialog/OkButton"));
        EXPECT_EQ(Shown("HUD/RateUsDialog"), c.prompt);
    }
}

TEST_F(HudControllerTest, TheRatePromptButtons) {
    // With 4 saved, this start is the fifth and brings the prompt up by itself. The two later
    // prompts are opened by calling the method directly and leave the count alone.
    engine::Prefs().SetInt("RateCount", 4);
    Open();
    CloseObjective();
    ASSERT_TRUE(Shown("HUD/RateUsDialog"));
    EXPECT_TRUE(Press("HUD/RateUsDialog/RateButton"));
    EXPECT_FALSE(Shown("HUD/RateUsDialog"));
    ASSERT_EQ(engine::WebPage::Opened().size(), 1u);
    EXPECT_EQ(engine::WebPage::Opened()[0], platform::LocalAdService::Instance().RateUsAddress());
    EXPECT_EQ(engine::Prefs().GetInt("RateNever"), 0) << "rating brings the prompt back five starts later";

    Hud().ShowRateUsDialog();
    EXPECT_TRUE(Press("HUD/RateUsDialog/LaterButton"));
    EXPECT_FALSE(Shown("HUD/RateUsDialog"));
    EXPECT_EQ(engine::Prefs().GetInt("RateNever"), 0);

    Hud().ShowRateUsDialog();
    EXPECT_TRUE(Press("HUD/RateUsDialog/NeverButton"));
    EXPECT_FALSE(Shown("HUD/RateUsDialog"));
    EXPECT_EQ(engine::Prefs().GetInt("RateNever"), 1);
    // The first Open raised the count from 4 to 5. After the Never button a further start must
    // leave it at 5.
    Open();
    EXPECT_EQ(engine::Prefs().GetInt("RateCount"), 5) << "no longer counted";
}

// ---------------------------------------------------------------------------------------------
// Countdown and gauges

TEST_F(HudControllerTest, TheCountdownRunsOutIntoTheTimeOverScreenAndThenTheFailDialog) {
    HudController& hud = Open(0, 1);
    CloseObjective();  // city mode: the level controller starts 3 s
    EXPECT_TRUE(hud.countdown.running);
    EXPECT_TRUE(Shown("HUD/Gauges/Timer"));
    // The HUD logs the running flag of the countdown as text, True here and False for a pick-up
    // without time.
    EXPECT_TRUE(engine::DebugLog::Contains("True"));

    // The label shows the whole seconds left after the coming frame. With 3 s on the clock, 1 s
    // later just under 2 s remain and it reads 1; another second later it reads 0 although nearly
    // a second is still to run.
    RunGameSeconds(1);
    EXPECT_EQ(TextAt("HUD/Gauges/Timer/TimerText"), "00 : 01");
    RunGameSeconds(1);
    EXPECT_EQ(TextAt("HUD/Gauges/Timer/TimerText"), "00 : 00");
    EXPECT_EQ(Traced("event GameDelegates.ShowTimeOverScreen"), 0u);
    // The total is now 3.05 s. The extra 0.05 s makes sure the frame that reaches zero has been
    // run despite rounding.
    RunGameSeconds(1.05);
    EXPECT_EQ(Traced("event GameDelegates.ShowTimeOverScreen"), 1u) << "once, on the frame it reaches zero";
    EXPECT_FALSE(hud.countdown.running);
    // The last frame can take the counter slightly below zero, so it is not compared with exactly
    // 0.
    EXPECT_LE(hud.countdown.secondsLeft, 0);
    EXPECT_EQ(TextAt("HUD/Gauges/Timer/TimerText"), "00 : 00");
    EXPECT_TRUE(Shown("HUD/TimeOverScreen"));
    // The failure type is remembered from the screen on, because the fail dialog later picks its
    // offer by it.
    EXPECT_EQ(hud.levelEnd.levelFailType, "time");
    EXPECT_TRUE(Shown("HUD/GameControls")) << "the world keeps going while the screen is up";
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // The screen came up at about 3 s and stands for 2 s. This run ends at about 4.95 s, just
    // before it closes, and the next one at 5.05 s, just after.
    RunGameSeconds(1.9);
    EXPECT_FALSE(Shown("HUD/LevelFailDialog"));
    RunGameSeconds(0.1);
    EXPECT_FALSE(Shown("HUD/TimeOverScreen"));
    EXPECT_TRUE(Shown("HUD/LevelFailDialog"));
    EXPECT_FALSE(Shown("HUD/GameControls"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f);
    // The physics step shrinks by the same factor as the time scale, 0.02 * 0.001 = 0.00002, so
    // the number of physics steps per frame stays the same while the world creeps.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.00002f);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"User_Failed_1"});
    EXPECT_EQ(Traced("event GameDelegates.ShowTimeOverScreen"), 1u);
    EXPECT_EQ(platform::LocalAdService::Instance().LastInterstitialPlacement(), 2);
}

// Level 2 has a pick-up with 0 seconds. No countdown is started for it; the end goes straight to
// the level hub as "time_over", so the time-over screen, which belongs to a countdown that ran,
// must not appear.
TEST_F(HudControllerTest, APickUpWithNoTimeReportsTimeOverAtOnce) {
    HudController& hud = Open(0, 2);
    CloseObjective();
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"time_over\""), 1u);
    EXPECT_FALSE(hud.countdown.running);
    EXPECT_TRUE(engine::DebugLog::Contains("False"));
    EXPECT_TRUE(Shown("HUD/Gauges/Timer")) << "the panel stays visible";
    RunGameSeconds(1);
    EXPECT_EQ(Traced("event GameDelegates.ShowTimeOverScreen"), 0u) << "no countdown runs";
}

// The countdown and the fuel gauge are two separate counters. ShowTimer and ShowFuelBar fill them,
// InitTimer and InitFuelBar start them, and the single StopTimer event stops both.
TEST_F(HudControllerTest, StoppedTimersFreezeTheirLabelAndTheFuelGaugeKeepsItsOwnTank) {
    HudController& hud = Open();
    Game().ShowTimer.Raise(100);
    Game().InitTimer.Raise();
    RunGameSeconds(0.5);
    Game().ShowFuelBar.Raise(15);
    EXPECT_EQ(hud.fuel.secondsLeft, 15);
    EXPECT_NEAR(hud.countdown.secondsLeft, 99.5f, 0.05f) << "filling the tank leaves the countdown alone";
    EXPECT_TRUE(Shown("HUD/Gauges/FuelBar"));
    Game().InitFuelBar.Raise();
    EXPECT_TRUE(hud.fuel.running);
    RunGameSeconds(0.5);
    const std::string frozen = TextAt("HUD/Gauges/Timer/TimerText");
    // 1 s has passed of 100, and the label takes off one more frame, so a little under 99 s is
    // shown as 1 minute and 38 seconds.
    EXPECT_EQ(frozen, "01 : 38");
    Game().StopTimer.Raise();
    EXPECT_FALSE(hud.countdown.running);
    EXPECT_FALSE(hud.fuel.running);
    // Two more seconds would change the label if the counter were still running.
    RunGameSeconds(2);
    EXPECT_EQ(TextAt("HUD/Gauges/Timer/TimerText"), frozen);
}

TEST_F(HudControllerTest, TheFuelGaugeDrainsAndReportsEveryStepOnAnEmptyTank) {
    HudController& hud = Open();
    // 0.05 s is three frames of 1/60 s, so the tank can be emptied in three calls of
    // ManageFuelBar. The methods are called directly here to look at single steps.
    hud.ShowFuelBar(0.05f);
    hud.InitFuelBar();
    EXPECT_FLOAT_EQ(FillAt("HUD/Gauges/FuelBar/Fill"), 1);
    // Sets the frame time that the direct calls below use. The frame itself drains nothing,
    // because the taxi is standing still without throttle.
    RunFrames(1);
    hud.ManageFuelBar();  // 1/60 s of 0.05 s gone
    EXPECT_NEAR(FillAt("HUD/Gauges/FuelBar/Fill"), 2.0f / 3.0f, 1e-3);
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"fuel\""), 0u);
    // The second and third step use up the remaining 0.033 s. Reaching zero stops the gauge, sets
    // the fill to exactly 0 and reports "fuel" once.
    hud.ManageFuelBar();
    hud.ManageFuelBar();
    EXPECT_EQ(FillAt("HUD/Gauges/FuelBar/Fill"), 0);
    EXPECT_FALSE(hud.fuel.running);
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"fuel\""), 1u);
    hud.ManageFuelBar();
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"fuel\""), 2u) << "the step does not look at fuelStart";
}

// Follows the whole road from the pedal to the fail dialog. The gauge drains by what the taxi does
// and not by the clock, so the first second, with the gauge running and the taxi at rest, must
// leave the 3 units untouched.
TEST_F(HudControllerTest, TheTaxiBurnsItsTankAsItDrivesAndRunningDryFailsTheLevelOnce) {
    HudController& hud = Open();
    CloseObjective();
    Game().StopTimer.Raise();  // the countdown's end is another road
    Game().ShowFuelBar.Raise(3);
    Game().InitFuelBar.Raise();
    RunGameSeconds(1);
    EXPECT_EQ(hud.fuel.secondsLeft, 3) << "a taxi standing with no throttle burns nothing";

    auto* taxi = At("Taxi").GetComponent<platform::CarController>();
    // Full throttle, given straight to the car and not through the HUD pedals, so it stays on
    // until something changes it.
    taxi->SetInput(0, 1, 0);
    RunGameSeconds(1);
    EXPECT_LT(hud.fuel.secondsLeft, 3);
    EXPECT_GT(FillAt("HUD/Gauges/FuelBar/Fill"), 0);
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"fuel\""), 0u);

    // By the rates in FuelConsumptionTest, 10 m/s at full throttle burns 1.2 a second, so the 3
    // units last only a few seconds. The rest of the 10 s leaves room for the fuel-ended screen
    // and its 2 s.
    RunGameSeconds(10);
    EXPECT_FALSE(hud.fuel.running);
    EXPECT_EQ(FillAt("HUD/Gauges/FuelBar/Fill"), 0);
    EXPECT_EQ(Traced("event LevelDelegates.TimerOver \"fuel\""), 1u) << "a dry tank is reported once";
    EXPECT_EQ(Traced("event GameDelegates.ShowFuelEndedScreen"), 1u);
    EXPECT_TRUE(hud.LevelOver());
    EXPECT_TRUE(Shown("HUD/LevelFailDialog"));
    EXPECT_TRUE(Shown("HUD/LevelFailDialog/ExtraFuelOffer"));
}

TEST_F(HudControllerTest, DamageDangerAndCollectedCounters) {
    HudController& hud = Open();
    Game().ShowDamageBar.Raise();
    EXPECT_TRUE(Shown("HUD/Gauges/DamageBar"));
    // Each hit takes a fifth off the bar. The sixth hit finds it empty and must leave it at 0
    // instead of going negative.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f, 0, 0};
    for (float fill : expected) {
        Game().InitDamageBar.Raise();
        EXPECT_NEAR(FillAt("HUD/Gauges/DamageBar/Fill"), fill, 1e-6);
    }
    // Compared exactly, because taking 0.2f off five times can leave a tiny remainder in float
    // arithmetic, which would show as a sliver of bar.
    EXPECT_EQ(FillAt("HUD/Gauges/DamageBar/Fill"), 0) << "five hits empty the bar exactly";

    Game().ShowDangerBar.Raise();
    EXPECT_TRUE(Shown("HUD/Gauges/DangerBar_Deactive"));
    EXPECT_FALSE(Shown("HUD/Gauges/DangerBar_Active"));
    // The two pictures of the danger bar are opposites, so exactly one is visible after each
    // event. The red screen follows the active one.
    for (bool flag : {true, false}) {
        Game().InitDangerBar.Raise(flag);
        EXPECT_EQ(Shown("HUD/Gauges/DangerBar_Deactive"), !flag);
        EXPECT_EQ(Shown("HUD/Gauges/DangerBar_Active"), flag);
        EXPECT_EQ(Shown("HUD/DangerImageScreen"), flag);
    }

    // The counts are written straight into the HUD's fields. The totals 12, 8 and 3 come from the
    // overrides in the scene. Nothing is set for the stunts, so they show 0.
    hud.collected.coinsCollected = 3;
    hud.collected.ringsCollected = 5;
    Game().ShowCoinsCollectedBar.Raise();
    Game().ShowRingsCollectedBar.Raise();
    Game().ShowStuntsCollectedBar.Raise();
    Game().ShowTasksCollectedBar.Raise();
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar_collected/Total"), "/12");
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar_collected/Count"), "3");
    EXPECT_EQ(TextAt("HUD/Gauges/RingsBar_collected/Total"), "/8");
    EXPECT_EQ(TextAt("HUD/Gauges/RingsBar_collected/Count"), "5");
    EXPECT_EQ(TextAt("HUD/Gauges/StuntBar_collected/Total"), "/3");
    EXPECT_EQ(TextAt("HUD/Gauges/StuntBar_collected/Count"), "0");
    for (const char* bar : {"CoinBar_collected", "RingsBar_collected", "StuntBar_collected", "TaskBar_collected"})
        EXPECT_TRUE(Shown(std::string("HUD/Gauges/") + bar)) << bar;
}

TEST_F(HudControllerTest, CoinsAddToTheSavedTotalWhichCountsOneWhenAbsent) {
    struct Case {
        int saved;  // -1: absent
        std::vector<int> added;
        int total;
    };
    // An absent total counts as 1 and not as 0, so 100 added gives 101, while a saved 0 gives 100.
    // A negative amount takes coins away.
    const Case cases[] = {{-1, {100}, 101}, {250, {100, 100}, 450}, {0, {100}, 100}, {300, {-50}, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        if (c.saved < 0)
            engine::Prefs().DeleteKey("MyCoins");
        else
            engine::Prefs().SetInt("MyCoins", c.saved);
        Open();
        EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), std::to_string(c.saved < 0 ? 1 : c.saved));
        // The saved total changes at once with each event; the label follows later. That is why
        // the preference is checked before the frames are run and the label after them.
        for (int val : c.added) Game().UpdateCoinBar.Raise(val);
        EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), c.total);
        RunFrames(25);  // the label counts up over 0.4 s
        EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), std::to_string(c.total));
    }
}

TEST_F(HudControllerTest, ArrivingCoinsCountUpOnTheLabelInRealTime) {
    engine::Prefs().SetInt("MyCoins", 200);
    Open();
    // The address of this local serves as the key of the request, its value is not used. The
    // variable has to live until the request is released.
    const int dialog = 0;  // a success dialog holds the game nearly still
    engine::TimeScaleRequests::Request(&dialog, game::TimeScalePriority::kDialog, 0.001f, 0.00002f);
    Game().UpdateCoinBar.Raise(100);
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "200") << "not a jump";
    // 12 frames of 1/60 s are half of the 0.4 s count, so the label stands half way from 200 to
    // 250 on its way to 300. The world runs at a thousandth meanwhile, so the count must use real
    // time.
    RunFrames(12);  // 0.2 s: half way
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "250");
    Game().UpdateCoinBar.Raise(100);  // more mid-count: on from what shows, to the new total
    // The new count starts from the 250 on show and takes another 0.4 s to 400. Half way that is
    // 250 + 75 = 325.
    RunFrames(12);
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "325");
    // With the 12 frames before, this makes 25 frames or about 0.417 s, just past the end of the
    // count.
    RunFrames(13);
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "400");
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 400);
    // Ends the request before the key goes out of scope; left in place, it would keep slowing the
    // tests that follow.
    engine::TimeScaleRequests::Release(&dialog);
}

// ---------------------------------------------------------------------------------------------
// Objective dialog

TEST_F(HudControllerTest, TheObjectiveDialogShowsTheTextAndSilencesEnginesOnlyWhenSomeoneListens) {
    Open();
    Game().ShowObjectiveDialog.Raise("Drive the lady to the opera.");
    EXPECT_TRUE(Shown("HUD/ObjectiveDialog"));
    EXPECT_EQ(TextAt("HUD/ObjectiveDialog/Body/LevelText"), "Drive the lady to the opera.");
    EXPECT_EQ(Traced("event SoundDelegate.StopEngineSounds"), 0u) << "no engine listens";
    // The objective dialog does not slow the world, unlike the pause and fail dialogs.
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    auto& sound = *game::SoundDelegate::Instance();
    // Two empty handlers are enough to make the hub count a listener. With them the same dialog
    // raises StopEngineSounds when it opens and StartEngineSounds when it closes.
    sound.StopEngineSounds.Subscribe(std::function<void()>([] {}));
    sound.StartEngineSounds.Subscribe(std::function<void()>([] {}));
    Game().ShowObjectiveDialog.Raise("Again.");
    EXPECT_EQ(Traced("event SoundDelegate.StopEngineSounds"), 1u);
    EXPECT_TRUE(Press("HUD/ObjectiveDialog/OkButton"));
    EXPECT_EQ(Traced("event SoundDelegate.StartEngineSounds"), 1u);
    EXPECT_FALSE(Shown("HUD/ObjectiveDialog"));
}

TEST_F(HudControllerTest, ClosingTheObjectiveStartsTheLevelByModeOrHandsOverToTheCutScene) {
    {
        // In city mode closing the dialog does everything at once: controls, map with the taxi as
        // its target, and the 3 s countdown of the first pick-up.
        SCOPED_TRACE("city");
        HudController& hud = Open(0, 1);
        CloseObjective();
        EXPECT_TRUE(Shown("HUD/GameControls"));
        EXPECT_EQ(Current().Find("MiniMap")->GetComponent<platform::MiniMap>()->Target().Get(), Current().Find("Taxi"));
        EXPECT_EQ(Traced("event GameDelegates.ShowTimer 3"), 1u);
        EXPECT_TRUE(hud.countdown.running);
        EXPECT_TRUE(Shown("HUD/MapPanel"));
    }
    {
        // Level 3 has a cut scene, so its object is switched on and the controls and the 9 s
        // countdown are held back. Otherwise time would run out while the player watches.
        SCOPED_TRACE("phone-call cut scene");
        HudController& hud = Open(0, 3);
        CloseObjective();
        EXPECT_TRUE(Shown("PhoneCall"));
        EXPECT_FALSE(Shown("HUD/GameControls"));
        EXPECT_FALSE(hud.countdown.running);
        EXPECT_EQ(Traced("event GameDelegates.ShowTimer 9"), 0u);
    }
    {
        // The challenge mode has controls but neither a countdown nor a map, although its level
        // has a pick-up with 3 s.
        SCOPED_TRACE("challenge");
        HudController& hud = Open(1, 1);
        CloseObjective();
        EXPECT_TRUE(Shown("HUD/GameControls"));
        EXPECT_FALSE(Shown("HUD/Gauges/Timer"));
        EXPECT_FALSE(Shown("HUD/MapPanel"));
        EXPECT_FALSE(hud.countdown.running);
    }
}

// ---------------------------------------------------------------------------------------------
// Pause, failure screens, fail and complete dialogs

TEST_F(HudControllerTest, PauseCreepsTheWorldAndResumeRestoresNormalSpeed) {
    HudController& hud = Open();
    // Closing the objective first matters twice: the pause button sits on the controls, which are
    // hidden before that, and the countdown has to be running to be seen creeping.
    CloseObjective();
    EXPECT_TRUE(Press("HUD/GameControls/PauseButton"));
    EXPECT_TRUE(Shown("HUD/PauseDialog"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.00002f);
    EXPECT_EQ(Traced("event SoundDelegate.StopEngineSounds"), 1u);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"Pause_Button_Clicked"});
    auto& ads = platform::LocalAdService::Instance();
    EXPECT_EQ(ads.LastInterstitialPlacement(), 3);
    // The small banner and the large one take turns: the pause swaps in the large one, and
    // resuming swaps it back.
    EXPECT_TRUE(ads.CurrentLargeBanner());
    EXPECT_FALSE(ads.IsBannerShown());

    const float before = hud.countdown.secondsLeft;
    // 60 frames of 1/60 s at scale 0.001 make 0.001 s of game time. Real frames are counted here,
    // since game time hardly moves.
    for (int frame = 0; frame < 60; ++frame) RunFrames(1);  // one real second
    EXPECT_NEAR(before - hud.countdown.secondsLeft, 0.001f, 1e-5) << "the countdown creeps with the world";

    hud.ShowRateUsDialog();
    EXPECT_FALSE(Shown("HUD/RateUsDialog")) << "the prompt does not open over the pause";
    // The buttons still exist under the dialog but refuse the press. The unchanged analytics below
    // show that no second pause was recorded.
    EXPECT_FALSE(Press("HUD/GameControls/PauseButton")) << "what lies under the pause takes no taps";
    EXPECT_FALSE(Press("HUD/GameControls/Gas"));
    EXPECT_EQ(Analytics(), std::vector<std::string>{"Pause_Button_Clicked"});
    EXPECT_TRUE(Press("HUD/PauseDialog/ResumeButton"));
    EXPECT_FALSE(Shown("HUD/PauseDialog"));
    // The prompt asked for during the pause does not open afterwards either.
    EXPECT_FALSE(Shown("HUD/RateUsDialog"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(ads.CurrentLargeBanner());
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(Traced("event SoundDelegate.StartEngineSounds"), 1u) << "the engines the pause silenced play again";
}

TEST_F(HudControllerTest, FuelEndingTwiceShowsOneScreenAndOneFailDialog) {
    HudController& hud = Open();
    // The event can arrive more than once, so the first one locks failScreenShown. Later failure
    // events of either kind neither open another screen nor change the recorded type.
    Game().ShowFuelEndedScreen.Raise();
    Game().ShowFuelEndedScreen.Raise();
    EXPECT_TRUE(Shown("HUD/FuelEndedScreen"));
    EXPECT_TRUE(hud.levelEnd.failScreenShown);
    EXPECT_EQ(hud.levelEnd.levelFailType, "fuel");
    Game().ShowTimeOverScreen.Raise();
    EXPECT_FALSE(Shown("HUD/TimeOverScreen")) << "one failure screen per level";
    EXPECT_EQ(hud.levelEnd.levelFailType, "fuel");

    // The first 2 s bring the fail dialog. The longer run after it gives a second, wrongly
    // scheduled dialog time to appear, which would show as another fail sound or analytics entry.
    RunGameSeconds(2);
    RunGameSeconds(5);
    EXPECT_FALSE(Shown("HUD/FuelEndedScreen"));
    EXPECT_TRUE(Shown("HUD/LevelFailDialog"));
    EXPECT_EQ(Traced("event SoundDelegate.LevelFailSound true"), 1u);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"User_Failed_1"});
}

TEST_F(HudControllerTest, TheFailDialogOffersTheContinueThatMatchesTheFailure) {
    struct Case {
        const char* failure;
        bool timeOffer;
        bool fuelOffer;
    };
    // A fall goes straight to the fail dialog without a failure screen, so no failure type is
    // recorded and there is nothing to continue with.
    for (const Case& c : {Case{"time", true, false}, Case{"fuel", false, true}, Case{"fall", false, false}}) {
        SCOPED_TRACE(c.failure);
        Open();
        // Held as a std::string, so that == below compares the text and not pointers.
        const std::string failure = c.failure;
        if (failure == "time") Game().ShowTimeOverScreen.Raise();
        if (failure == "fuel") Game().ShowFuelEndedScreen.Raise();
        if (failure == "fall")
            Game().ShowLevelFailDialog.Raise();
        else
            RunGameSeconds(2);
        ASSERT_TRUE(Shown("HUD/LevelFailDialog"));
        // Fixes the order of the children in the prefab as well as their names: the time offer has
        // to be the sixth child and the fuel offer the seventh.
        EXPECT_EQ(At("HUD/LevelFailDialog").GetChild(5), &At("HUD/LevelFailDialog/ExtraTimeOffer"));
        EXPECT_EQ(At("HUD/LevelFailDialog").GetChild(6), &At("HUD/LevelFailDialog/ExtraFuelOffer"));
        EXPECT_EQ(Shown("HUD/LevelFailDialog/ExtraTimeOffer"), c.timeOffer);
        EXPECT_EQ(Shown("HUD/LevelFailDialog/ExtraFuelOffer"), c.fuelOffer);
    }
}

TEST_F(HudControllerTest, FailAndCompleteDialogsPlayTheirCuesInOrder) {
    const std::vector<std::string> prefixes = {"event SoundDelegate.", "event GameDelegates.StopTimer"};
    Open();
    // Both dialogs turn off the three kinds of music before their own sound and end by stopping
    // the engines. The success dialog also raises StopTimer in between; the fail dialog does not.
    Game().ShowLevelFailDialog.Raise();
    EXPECT_EQ(TracedWith(prefixes), (std::vector<std::string>{
                                        "event SoundDelegate.GamePlayNormalSound false",
                                        "event SoundDelegate.GamePlayCriminalChaseSound false",
                                        "event SoundDelegate.GamePlayPoliceChaseSound false",
                                        "event SoundDelegate.LevelFailSound true",
                                        "event SoundDelegate.StopEngineSounds",
                                    }));
    // A level ends just once, so the success dialog needs a freshly opened scene.
    Open();
    Game().ShowLevelSuccessDialog.Raise();
    EXPECT_EQ(TracedWith(prefixes), (std::vector<std::string>{
                                        "event SoundDelegate.GamePlayNormalSound false",
                                        "event SoundDelegate.GamePlayCriminalChaseSound false",
                                        "event SoundDelegate.GamePlayPoliceChaseSound false",
                                        "event GameDelegates.StopTimer",
                                        "event SoundDelegate.LevelSuccessSound true",
                                        "event SoundDelegate.StopEngineSounds",
                                    }));
}

TEST_F(HudControllerTest, TheFailAnalyticsNameTheLevelOfEachMode) {
    struct Case {
        int mode;
        int level;
        const char* event;
    };
    // The two modes build the name differently: the city mode appends the level number, the stunt
    // mode puts it in the middle.
    for (const Case& c : {Case{0, 4, "User_Failed_4"}, Case{1, 2, "User_Failed_LevelNo_2StuntMode"}}) {
        Open(c.mode, c.level);
        Game().ShowLevelFailDialog.Raise();
        EXPECT_EQ(Analytics(), std::vector<std::string>{c.event});
    }
}

TEST_F(HudControllerTest, TheCompleteDialogUnlocksTheNextLevelAndNeverLowersTheUnlock) {
    struct Case {
        int mode;
        int level;
        int unlockedBefore;
        int unlockedAfter;
        const char* event;
    };
    // The new unlock is the level after the finished one, limited to 10 in mode 0 and 5 in mode 1,
    // and is stored only if it is higher than the old one. Finishing 4 with 4 unlocked gives 5;
    // finishing 2 with 7 unlocked would give 3, so 7 stays.
    const Case cases[] = {
        {0, 4, 4, 5, "User_Completed_4"},
        {0, 10, 10, 10, "User_Completed_10"},
        {0, 2, 7, 7, "User_Completed_2"},  // replaying an early level keeps the later ones
        {1, 2, 2, 3, "User_Completed_LevelNo_2StuntMode"},
        {1, 5, 5, 5, "User_Completed_LevelNo_5StuntMode"},
        {1, 1, 4, 4, "User_Completed_LevelNo_1StuntMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const char* unlockKey = c.mode == 0 ? "LevelUnlocked" : "LevelUnlocked_Challenge";
        engine::Prefs().SetInt(unlockKey, c.unlockedBefore);
        // The ad service and its counter survive Open, so they are reset for each case. Otherwise
        // the expected single interstitial would add up over the loop.
        platform::LocalAdService::Instance().Reset();
        platform::AdsUtility::adCounter = 0;
        Open(c.mode, c.level);
        // Starts the level properly, so that in city mode a countdown is really running and its
        // stop further down means something.
        CloseObjective();
        // Reads with a default of 1, the value an absent total counts as, so the comparison below
        // holds whether or not the key has been written.
        const int coins = engine::Prefs().GetInt("MyCoins", 1);

        Game().ShowLevelSuccessDialog.Raise();

        EXPECT_EQ(engine::Prefs().GetInt(unlockKey), c.unlockedAfter);
        EXPECT_EQ(Analytics(), std::vector<std::string>{c.event});
        EXPECT_TRUE(Shown("HUD/LevelCompleteDialog"));
        EXPECT_FALSE(Shown("HUD/GameControls"));
        EXPECT_FALSE(Hud().countdown.running) << "the countdown stops";
        EXPECT_EQ(engine::Time::TimeScale(), 1) << "the world goes on behind the dialog";
        EXPECT_EQ(engine::Prefs().GetInt("MyCoins", 1), coins) << "the success event's raiser pays the coins";
        auto& ads = platform::LocalAdService::Instance();
        EXPECT_EQ(ads.InterstitialCount(), 1);
        EXPECT_EQ(ads.LastInterstitialPlacement(), 2);
        EXPECT_TRUE(ads.CurrentLargeBanner());
        EXPECT_FALSE(ads.IsBannerShown());
    }
}

// ---------------------------------------------------------------------------------------------
// Leaving a level

TEST_F(HudControllerTest, NextLevelAdvancesWithinTheModeAndReturnsToTheMainMenu) {
    struct Case {
        int mode;
        int level;
        int next;
        bool isNext;
    };
    // The next level is limited to the last one of its mode, so 10 stays 10 and 5 stays 5. isNext
    // is set for the city mode and left false for the challenge mode.
    for (const Case& c : {Case{0, 4, 5, true}, Case{0, 10, 10, true}, Case{1, 2, 3, false}, Case{1, 5, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        game::GameConstants::isNext = false;
        Open(c.mode, c.level);
        Hud().ShowCompleteDialog();
        EXPECT_TRUE(Press("HUD/LevelCompleteDialog/NextButton"));
        EXPECT_EQ(engine::Prefs().GetInt(c.mode == 0 ? "CurrentLevel" : "CurrentLevel_Challenge"), c.next);
        EXPECT_EQ(game::GameConstants::isNext, c.isNext);
        // Leaving through the button also swaps the large banner of the dialog for the small one,
        // before the scene changes.
        EXPECT_TRUE(platform::LocalAdService::Instance().IsBannerShown());
        EXPECT_FALSE(platform::LocalAdService::Instance().CurrentLargeBanner());
        // The press only asks for the new scene; the switch is done in the next frame. The HUD's
        // objects must therefore not be used after this line.
        RunFrames(1);
        EXPECT_EQ(SceneFile(), "MainMenu.scene.json");
    }
}

// Restart has to load the scene of the current mode and keep the level number, while the main menu
// button goes through the loading screen. Both must first give back normal speed, since the
// dialogs they sit on had slowed the world.
TEST_F(HudControllerTest, RestartReloadsTheModesSceneAndMainMenuShowsTheLoadingScreen) {
    struct Case {
        int mode;
        const char* file;
    };
    for (const Case& c : {Case{0, "GamePlay.scene.json"}, Case{1, "GamePlay_stunt.scene.json"}}) {
        SCOPED_TRACE(c.file);
        Open(c.mode, 2);
        Hud().ShowLevelFailDialog();
        EXPECT_TRUE(Press("HUD/LevelFailDialog/RestartButton"));
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
        EXPECT_EQ(engine::Prefs().GetInt(c.mode == 0 ? "CurrentLevel" : "CurrentLevel_Challenge"), 2);
        RunFrames(1);
        EXPECT_EQ(SceneFile(), c.file) << "the stunt scene is asked for as Gameplay_stunt";
    }

    Open();
    Hud().ShowPauseDialog();
    // Removes the entry that opening the pause made, so the comparison sees the main menu button's
    // entry alone.
    platform::AnalyticsService::Instance().Clear();
    EXPECT_TRUE(Press("HUD/PauseDialog/MainMenuButton"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Traced("event GameDelegates.ShowLoadingScreen true"), 1u);
    EXPECT_TRUE(Shown("HUD/LoadingScreen"));
    EXPECT_EQ(Analytics(), std::vector<std::string>{"Back_to_MainMenu"});
    RunFrames(1);
    EXPECT_EQ(SceneFile(), "MainMenu.scene.json");
}

// ---------------------------------------------------------------------------------------------
// Loading screen, control lock, camera, pedals

TEST_F(HudControllerTest, TheLoadingScreenReportsLoadingCompleteTwoSecondsLater) {
    Open();
    // The event works both ways: false hides the screen, true shows it and starts the 2 s wait.
    Game().ShowLoadingScreen.Raise(false);
    EXPECT_FALSE(Shown("HUD/LoadingScreen"));
    Game().ShowLoadingScreen.Raise(true);
    EXPECT_TRUE(Shown("HUD/LoadingScreen"));
    // Stops just short of the 2 s, and the following 0.05 s complete them, which pins the delay to
    // within a few frames.
    RunGameSeconds(1.95);
    EXPECT_EQ(Traced("event GameDelegates.LoadingComplete"), 0u);
    RunGameSeconds(0.05);
    EXPECT_EQ(Traced("event GameDelegates.LoadingComplete"), 1u);
}

TEST_F(HudControllerTest, BoardingLocksTheControlsForThreeSecondsOfGameTime) {
    Open();
    // The controls must be visible first, or their absence after the event would prove nothing.
    CloseObjective();
    Game().ResetVehicleControls.Raise();
    EXPECT_FALSE(Shown("HUD/GameControls"));
    // The two runs end at 2.98 s and 3.01 s, so the lock has to end within two frames of 3 s.
    RunGameSeconds(2.98);
    EXPECT_FALSE(Shown("HUD/GameControls"));
    RunGameSeconds(0.03);
    EXPECT_TRUE(Shown("HUD/GameControls"));
}

TEST_F(HudControllerTest, TheCameraButtonStepsTheViewAndThePedalsDriveThePlayersVehicle) {
    Open();
    CloseObjective();
    auto* camera = Current().Find("Camera")->GetComponent<platform::FollowCamera>();
    EXPECT_TRUE(Press("HUD/GameControls/CameraButton"));
    EXPECT_EQ(camera->Mode(), platform::CameraMode::FirstPerson);

    auto* taxi = Current().Find("Taxi")->GetComponent<platform::CarController>();
    EXPECT_TRUE(Press("HUD/GameControls/Gas"));
    EXPECT_TRUE(Press("HUD/GameControls/SteerLeft"));
    EXPECT_EQ(taxi->Throttle(), 1);
    EXPECT_EQ(taxi->SteerInput(), -1);
    // A tap has no duration of its own, so the pedal stays down for a short while. It is still
    // down after 10 frames, about 0.17 s, and released by 20 frames, about 0.33 s.
    RunFrames(10);
    EXPECT_EQ(taxi->Throttle(), 1) << "held for a short while after the tap";
    RunFrames(10);
    EXPECT_EQ(taxi->Throttle(), 0);
    EXPECT_EQ(taxi->SteerInput(), 0);
    // The brake pedal has two meanings, and which one applies depends on the speed. The car has to
    // be rolling forward here, or the press would already count as reverse.
    ASSERT_GT(taxi->SpeedKmh(), 1) << "still rolling from the gas";
    EXPECT_TRUE(Press("HUD/GameControls/Brake"));
    EXPECT_EQ(taxi->Brake(), 1) << "rolling forward, the brake pedal brakes";
    EXPECT_EQ(taxi->Throttle(), 0);
    // Held on once the car has stopped, it backs the car up.
    auto* brake = Current().Find("HUD/GameControls/Brake")->GetComponent<engine::Button>();
    brake->SetHeld(true);
    // One second is enough to come to a stop and start backwards. From then on the brake is off
    // and the same pedal gives a throttle of -1.
    RunFrames(60);
    EXPECT_EQ(taxi->Brake(), 0);
    EXPECT_EQ(taxi->Throttle(), -1);
    EXPECT_LT(taxi->SpeedKmh(), -1);
    brake->SetHeld(false);
    // Half a second is longer than the time a tap lingers, so the pedal is up by the end.
    RunFrames(30);
    EXPECT_EQ(taxi->Throttle(), 0);

    // A finger resting on the gas pedal keeps it down for as long as it rests there.
    auto* gas = Current().Find("HUD/GameControls/Gas")->GetComponent<engine::Button>();
    gas->SetHeld(true);
    RunFrames(60);
    EXPECT_EQ(taxi->Throttle(), 1);
    gas->SetHeld(false);
    RunFrames(30);
    EXPECT_EQ(taxi->Throttle(), 0);
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video offers

TEST_F(HudControllerTest, CompletedVideosGrantTheWaitingOffersOneEachFuelThenTimeThenDouble) {
    engine::Prefs().SetInt("MyCoins", 300);
    HudController& hud = Open();
    auto& ads = platform::LocalAdService::Instance();
    // A video can complete without a waiting offer, and then it must not pay out anything.
    ads.RewardedVideoCompleted.Raise();
    EXPECT_TRUE(Analytics().empty()) << "nothing waits, nothing is granted";

    // Asked for in the reverse order of the grants, which shows that a fixed priority decides and
    // not the order of the requests.
    hud.WatchVideoForDoubleReward();
    hud.WatchVideoForTime();
    hud.WatchVideoForFuel();
    EXPECT_TRUE(hud.offers.isFuelVideo && hud.offers.isTimeVideo && hud.offers.isDoubleRewardVideo);
    const char* granted[] = {"Video_Reward_For_Extra_Fuel", "Video_Reward_For_Extra_Time", "Video_Reward_For_2x"};
    // Each completed video settles exactly one offer, so three offers take three videos. The
    // analytics are cleared per round to see which one was granted.
    for (const char* event : granted) {
        SCOPED_TRACE(event);
        platform::AnalyticsService::Instance().Clear();
        if (!ads.IsRewardedShowing()) platform::AdsUtility::ShowRewardedVideo();  // the player asks again
        ASSERT_TRUE(ads.CompleteRewardedVideo());
        EXPECT_EQ(Analytics(), std::vector<std::string>{event});
    }
    EXPECT_FALSE(hud.offers.isFuelVideo || hud.offers.isTimeVideo || hud.offers.isDoubleRewardVideo);
    // The double reward is the only one of the three that pays coins: 300 + 100 = 400.
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 400);
    RunFrames(25);
    EXPECT_EQ(TextAt("HUD/Gauges/CoinBar/CoinBarText"), "400");
}

TEST_F(HudControllerTest, TheFailDialogButtonsAskForAVideoAndTheOfferWaitsWhenNoneIsReady) {
    HudController& hud = Open();
    auto& ads = platform::LocalAdService::Instance();
    // Makes the service run without a video to show. The offer's flag is set by the press all the
    // same and stays set until a video completes.
    ads.SetRewardedFill(false);
    Game().ShowFuelEndedScreen.Raise();
    RunGameSeconds(2);
    EXPECT_TRUE(Press("HUD/LevelFailDialog/ExtraFuelOffer"));
    EXPECT_TRUE(hud.offers.isFuelVideo);
    EXPECT_FALSE(ads.IsRewardedShowing());
    EXPECT_TRUE(Shown("HUD/LevelFailDialog")) << "the player stays on the dialog";

    ads.SetRewardedFill(true);
    ads.RequestRewardedVideo();  // the network fills the request later
    // A second offer joins the waiting one. The single video that completes settles the fuel offer
    // and leaves the time offer waiting.
    hud.WatchVideoForTime();
    ASSERT_TRUE(ads.CompleteRewardedVideo());
    EXPECT_FALSE(hud.offers.isFuelVideo) << "the fuel offer was first";
    EXPECT_TRUE(hud.offers.isTimeVideo);
}

TEST_F(HudControllerTest, ExtraFuelContinuesTheLevelAndASecondEmptyTankFailsAgain) {
    HudController& hud = Open();
    CloseObjective();
    // Tells the level controller about the empty tank too, because its timeOver flag has to be
    // cleared by the continue as well as the HUD's own state.
    game::LevelDelegates::Instance()->TimerOver.Raise("fuel");
    Game().ShowFuelEndedScreen.Raise();
    RunGameSeconds(2);
    ASSERT_TRUE(Shown("HUD/LevelFailDialog"));

    EXPECT_TRUE(Press("HUD/LevelFailDialog/ExtraFuelOffer"));
    ASSERT_TRUE(platform::LocalAdService::Instance().CompleteRewardedVideo());

    EXPECT_FALSE(Shown("HUD/LevelFailDialog"));
    EXPECT_TRUE(Shown("HUD/GameControls"));
    EXPECT_TRUE(Shown("HUD/Gauges/FuelBar"));
    EXPECT_EQ(FillAt("HUD/Gauges/FuelBar/Fill"), 1);
    // The continue fills 15 units, and the bar shows them as full, so the fill is measured against
    // the new amount and not the original tank.
    EXPECT_EQ(hud.fuel.secondsLeft, 15);
    EXPECT_TRUE(hud.fuel.running);
    EXPECT_FALSE(hud.levelEnd.failScreenShown);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(hud.levelController->timeOver) << "the level can still be won";

    // Works only because the continue cleared failScreenShown; otherwise the second empty tank
    // would be ignored and the level would have no end.
    Game().ShowFuelEndedScreen.Raise();
    EXPECT_TRUE(Shown("HUD/FuelEndedScreen"));
    RunGameSeconds(2);
    EXPECT_TRUE(Shown("HUD/LevelFailDialog"));
    EXPECT_TRUE(Shown("HUD/LevelFailDialog/ExtraFuelOffer"));
}

TEST_F(HudControllerTest, ExtraTimeRunsTheCountdownAgainFromFifteenSeconds) {
    HudController& hud = Open();
    FailByTime();
    ASSERT_TRUE(Shown("HUD/LevelFailDialog"));
    EXPECT_TRUE(Press("HUD/LevelFailDialog/ExtraTimeOffer"));
    ASSERT_TRUE(platform::LocalAdService::Instance().CompleteRewardedVideo());

    EXPECT_FALSE(Shown("HUD/LevelFailDialog"));
    EXPECT_TRUE(Shown("HUD/GameControls"));
    EXPECT_TRUE(hud.countdown.running);
    // No frame has run since the grant, so the full 15 s are still there. One frame later the
    // label already shows 14.
    EXPECT_EQ(hud.countdown.secondsLeft, 15);
    EXPECT_TRUE(hud.levelEnd.levelFailType.empty()) << "the failure is over";
    RunFrames(1);
    EXPECT_EQ(TextAt("HUD/Gauges/Timer/TimerText"), "00 : 14");
    // Drops the first time-over event, so the count below covers the second countdown alone.
    EventTrace::Clear();
    RunGameSeconds(15.05);
    EXPECT_EQ(Traced("event GameDelegates.ShowTimeOverScreen"), 1u);
    EXPECT_TRUE(Shown("HUD/TimeOverScreen"));
    RunGameSeconds(2);
    EXPECT_TRUE(Shown("HUD/LevelFailDialog"));

    // After a second continue the player fails by a fall. The earlier type "time" must not linger,
    // or the dialog would offer extra time for a failure that had nothing to do with time.
    hud.WatchVideoForTime();
    ASSERT_TRUE(platform::LocalAdService::Instance().CompleteRewardedVideo());
    Game().ShowLevelFailDialog.Raise();  // a fall after the continue
    EXPECT_FALSE(Shown("HUD/LevelFailDialog/ExtraTimeOffer"));
    EXPECT_FALSE(Shown("HUD/LevelFailDialog/ExtraFuelOffer"));
}

TEST_F(HudControllerTest, TheDoubleRewardKeepsTheCompleteDialogOpen) {
    engine::Prefs().SetInt("MyCoins", 300);
    Open();
    Game().ShowLevelSuccessDialog.Raise();
    // Stands for the reward that the raiser of the success event pays. The video then adds the
    // same 100 again: 300 + 100 + 100 = 500, with two identical events in the trace.
    Game().UpdateCoinBar.Raise(100);
    EXPECT_TRUE(Press("HUD/LevelCompleteDialog/DoubleRewardButton"));
    ASSERT_TRUE(platform::LocalAdService::Instance().CompleteRewardedVideo());
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 500);
    EXPECT_TRUE(Shown("HUD/LevelCompleteDialog"));
    EXPECT_EQ(Traced("event GameDelegates.UpdateCoinBar 100"), 2u);
}

TEST_F(HudControllerTest, AHudOfAnEndedSceneIsNoLongerRewarded) {
    HudController& hud = Open();
    hud.WatchVideoForDoubleReward();
    auto& ads = platform::LocalAdService::Instance();
    EXPECT_EQ(ads.RewardedVideoCompleted.HandlerCount(), 1u);
    // The ad service outlives the scene. A HUD that stayed subscribed would be called after it had
    // been destroyed, so it has to unsubscribe when its scene ends.
    NewScene();
    EXPECT_EQ(ads.RewardedVideoCompleted.HandlerCount(), 0u);
    EXPECT_TRUE(ads.IsBannerShown()) << "leaving the HUD brings the small banner back";
}

// ---------------------------------------------------------------------------------------------
// Scene errors

TEST_F(HudControllerTest, WithoutHubsOrReferencesEachOperationNamesWhatIsMissingAndGoesOn) {
    engine::Prefs().SetInt("MyCoins", 10);
    // The HUD stands alone here, without hubs, prefab children or references, so each lookup it
    // makes comes back empty.
    LoadScene("Bare", R"({"name": "Bare", "objects": [{"name": "HUD", "components": [{"type": "HudController"}]}]})");
    RunFrames(1);
    EXPECT_EQ(engine::DebugLog::Count("no GameDelegates hub in the scene; the HUD hears no events",
                                      engine::LogLevel::Error),
              1u);
    EXPECT_TRUE(engine::DebugLog::Contains("no gameControls set on /HUD"));
    HudController& hud = *Current().Find("HUD")->GetComponent<HudController>();
    hud.UpdateCoinBar(5);
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 15) << "the coins are the player's, label or not";
    // The calls down to InitTimer have no expectation of their own; they have to return without
    // crashing while their targets are missing.
    hud.ShowObjectiveDialog("x");
    hud.HideObjectiveDialog();
    hud.ShowCompleteDialog();
    hud.ShowLevelFailDialog();
    hud.ShowTimeOverScreen();
    hud.InitFuelBar();
    hud.ManageFuelBar();
    hud.InitDamageBar();
    hud.ChangeCamera();
    hud.Gas();
    // A countdown of 2 s against the 3 s run below lets it pass through its updates and its end
    // with no label and no level hub.
    hud.ShowTimerBar(2);
    hud.InitTimer();
    // Forgets the messages of the calls above, so the counts below belong to the running
    // countdown.
    engine::DebugLog::ClearCaptured();
    RunGameSeconds(3);
    EXPECT_EQ(engine::DebugLog::Count("no Text named TimerText in timer", engine::LogLevel::Error), 1u)
        << "one line for the whole countdown";
    EXPECT_TRUE(engine::DebugLog::Contains("no LevelDelegates hub in the scene; \"time\" is not reported"))
        << "the countdown's end is the level controller's to judge";
}

}  // namespace

namespace {

TEST_F(HudControllerTest, ALevelEndsOnceUntilAContinueBringsItBack) {
    HudController& hud = Open(0, 1);
    CloseObjective();
    // The first end decides. The three events after it all try to end the level again, once as a
    // win and twice as a loss, and must leave no dialog, screen or analytics entry.
    Hud().ShowCompleteDialog();
    Game().ShowLevelFailDialog.Raise();
    Game().ShowLevelSuccessDialog.Raise();
    Game().ShowTimeOverScreen.Raise();
    EXPECT_TRUE(hud.LevelOver());
    EXPECT_FALSE(Shown("HUD/LevelFailDialog")) << "won, never also failed";
    EXPECT_FALSE(Shown("HUD/TimeOverScreen"));
    EXPECT_EQ(Analytics(), std::vector<std::string>{"User_Completed_1"}) << "and won once";

    HudController& again = Open(0, 1);
    FailByTime();
    ASSERT_TRUE(Shown("HUD/LevelFailDialog"));
    // The same rule the other way round: after a failure neither a win nor another failure counts.
    Game().ShowLevelSuccessDialog.Raise();
    Game().ShowLevelFailDialog.Raise();
    EXPECT_FALSE(Shown("HUD/LevelCompleteDialog"));
    EXPECT_EQ(Analytics(), std::vector<std::string>{"User_Failed_1"});
    EXPECT_TRUE(Press("HUD/LevelFailDialog/ExtraTimeOffer"));
    ASSERT_TRUE(platform::LocalAdService::Instance().CompleteRewardedVideo());
    // The continue lifts the lock, so the level can end a second time, and this time as a win.
    EXPECT_FALSE(again.LevelOver()) << "the continue brings the level back";
    Game().ShowLevelSuccessDialog.Raise();
    EXPECT_TRUE(Shown("HUD/LevelCompleteDialog"));
}

TEST_F(HudControllerTest, ThePauseHoldsTheWorldWhateverSlowMotionEndsUnderIt) {
    Open(0, 1);
    CloseObjective();
    const int jump = 0;
    // Two requests are held at once, the jump's slow motion and the pause on top. The pause has
    // the stronger priority, so its 0.001 applies and not the jump's 0.3.
    engine::TimeScaleRequests::Request(&jump, game::TimeScalePriority::kJumpSlowMotion, 0.3f, 0.004f);
    EXPECT_TRUE(Press("HUD/GameControls/PauseButton"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f);
    // Ending the slow motion removes just its own request. If it set the speed back to 1 directly,
    // the world would run on behind the pause dialog.
    engine::TimeScaleRequests::Release(&jump);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f) << "the countdown does not run behind the pause";
    EXPECT_TRUE(Press("HUD/PauseDialog/ResumeButton"));
    // With both requests gone the normal speed and physics step return; the jump's 0.3 must not
    // come back.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
