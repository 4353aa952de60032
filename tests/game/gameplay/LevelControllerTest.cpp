/*
 * Loads small JSON scenes with three levels and checks which level the level controller opens,
 * what it switches on inside it and which events it raises on the way. Saved preferences must be
 * set before Open, because the controller reads them while the scene starts in the first frame.
 * Results are then read from the scene tree, from the controller's fields and from the global
 * EventTrace, which is cleared at the point where a test starts counting. The later tests call
 * TimeStart and follow the seconds of the current pick-up into the timer events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/LevelDelegates.h"
#include "game/gameplay/GameManagerController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StartOrder.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::LevelController;

// Three levels; the names are patched per case to test a name that does not match its place.
std::string LevelJson(const std::string& name, int pickups) {
    // Pickup_i allows 30 * (i + 1) seconds, so Pickup_0 has 30 and Pickup_1 has 60. The differing
    // values let the countdown test tell which point was read.
    std::string points;
    for (int i = 0; i < pickups; ++i) {
        if (i) points += ", ";
        points += R"({"name": "Pickup_)" + std::to_string(i) + R"(", "components": [{"type": "PointModel", "numSec": )" +
                  std::to_string(30 * (i + 1)) + "}]}";
    }
    // Only the level object itself is written with active false; its points and their holders
    // leave the flag out. The level text is the name plus " text", so a test can tell whose
    // LevelModel it got.
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "LevelModel", "levelText": ")" +
           name + R"( text"}], "children": [{"name": "Start"}, {"name": "Pickups", "children": [)" + points +
           R"(]}, {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}, {"name": "Dropoff_1"}]}]})";
}

// Places the LevelController object ahead of the GameManager object. The start-order test depends
// on that, so keep the order when adding objects.
std::string SceneJson(const std::vector<std::string>& names) {
    std::string levels;
    // The separator goes in front of each level but the first, since a leading or trailing comma
    // would make the children array invalid JSON. Each level gets two pick-ups, enough to see that
    // the second one stays hidden.
    for (size_t i = 0; i < names.size(); ++i) levels += (i ? ", " : "") + LevelJson(names[i], 2);
    return R"({"name": "Levels", "objects": [
        {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                             {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
        {"name": "LevelController", "components": [{"type": "LevelController"}], "children": [)" +
           levels + R"(]},
        {"name": "GameManager", "components": [{"type": "GameManagerController"}]}
    ]})";
}

// Here name and place agree: level n is child n - 1 and is called Level_n.
const std::vector<std::string> kLevels = {"Level_1", "Level_2", "Level_3"};

class LevelControllerTest : public support::EngineTest {
protected:
    // Runs one frame after loading, so the controller has started and chosen its level before the
    // caller looks. Each call loads a new scene, so take the returned reference again after
    // calling it a second time.
    LevelController& Open(const std::vector<std::string>& names = kLevels) {
        LoadScene("Levels", SceneJson(names));
        RunFrames(1);
        return *Current().Find("LevelController")->GetComponent<LevelController>();
    }
    // The path has to exist, because the result of Find is used directly. A child addressed as
    // "#1" is found by its zero-based place instead of its name.
    bool Active(const std::string& path) { return Current().Find(path)->ActiveSelf(); }
};

TEST_F(LevelControllerTest, ActivatesTheSavedLevelWithItsFirstPickupOnly) {
    struct Case {
        int mode;
        int level;
        const char* shown;
    };
    // The saved values carry over from case to case on purpose. In the second case CurrentLevel
    // still holds 2 while the challenge key holds 3, so reading the key of the wrong mode would
    // show Level_2.
    for (const Case& c : {Case{0, 2, "Level_2"}, Case{1, 3, "Level_3"}, Case{0, 1, "Level_1"}}) {
        SCOPED_TRACE(c.shown);
        engine::Prefs().SetInt("ModeSelection", c.mode);
        engine::Prefs().SetInt(c.mode == 0 ? "CurrentLevel" : "CurrentLevel_Challenge", c.level);
        // The opening events are raised inside Open, so the trace has to be emptied before it and
        // not after.
        EventTrace::Clear();
        LevelController& controller = Open();
        const std::string level = std::string("LevelController/") + c.shown;

        // Looks at all three levels, so a second level left active fails as well as a missing one.
        for (const auto& name : kLevels) EXPECT_EQ(Active("LevelController/" + name), name == c.shown) << name;
        EXPECT_TRUE(Active(level + "/Pickups"));
        EXPECT_TRUE(Active(level + "/Pickups/Pickup_0"));
        EXPECT_FALSE(Active(level + "/Pickups/Pickup_1"));
        EXPECT_FALSE(Active(level + "/Dropoffs"));
        EXPECT_EQ(controller.currentLevel, c.level);
        EXPECT_EQ(controller.currentLevelGO.Get(), Current().Find(level));
        EXPECT_EQ(controller.currentLevelModel->levelText, std::string(c.shown) + " text");
        std::vector<std::string> opening;  // a city level starts on a full tank; a stunt course has none
        // 200 is the tank FuelConsumptionTest expects for vehicle 1; no CurrentTaxi is saved here.
        // Mode 1 leaves the list empty at this point, so a fuel event there would fail the
        // comparison below.
        if (c.mode == 0) opening = {"event GameDelegates.ShowFuelBar 200", "event GameDelegates.InitFuelBar"};
        // The whole trace is compared, which pins the order too: the loading screen goes away
        // first, then SetTheLevel is raised, and LevelIsSet follows with the level's name.
        opening.insert(opening.end(), {"event GameDelegates.ShowLoadingScreen false", "event LevelDelegates.SetTheLevel",
                                       std::string("event LevelDelegates.LevelIsSet ") + c.shown});
        EXPECT_EQ(EventTrace::Lines(), opening);
    }
}

TEST_F(LevelControllerTest, TheGameManagerStartsFirstAndLearnsTheLevelWhicheverComesFirstInTheFile) {
    // A smaller number starts earlier. The HUD comes before the game manager and the manager
    // before the level controller, so the listeners are in place when the level controller raises
    // its opening events.
    EXPECT_LT(game::StartOrder::For("HudController"), game::StartOrder::For("GameManagerController"));
    EXPECT_LT(engine::ComponentRegistry::ExecutionOrder("GameManagerController"),
              engine::ComponentRegistry::ExecutionOrder("LevelController"));
    engine::Prefs().SetInt("CurrentLevel", 3);
    Open();  // the level controller comes before the game manager in this file
    auto* manager = Current().Find("GameManager")->GetComponent<game::GameManagerController>();
    EXPECT_EQ(manager->currentLevelGO.Get(), Current().Find("LevelController/Level_3"));
}

// Place and name are used for different things. Level 2 makes the second child the current level
// object, while the child that gets switched on is the one called Level_2, here the third.
TEST_F(LevelControllerTest, ALevelObjectWhoseNameDoesNotMatchItsPlaceStaysHidden) {
    engine::Prefs().SetInt("CurrentLevel", 2);
    LevelController& controller = Open({"Level_1", "Level_3", "Level_2"});
    EXPECT_EQ(controller.currentLevelGO.Get(), Current().Find("LevelController/#1"));
    EXPECT_FALSE(Active("LevelController/#1")) << "picked by place, but named Level_3";
    EXPECT_TRUE(Active("LevelController/#2")) << "named Level_2";
}

// The saved number is limited to 10 without regard to how many levels the scene holds, so 10 can
// still point past the last child. The controller then logs one error and raises no LevelIsSet,
// which keeps listeners from receiving a level that does not exist.
TEST_F(LevelControllerTest, ALevelBeyondTheScenesLevelsIsAnErrorNotACrash) {
    engine::Prefs().SetInt("CurrentLevel", 11);  // clamped to 10; this scene has 3
    EventTrace::Clear();
    LevelController& controller = Open();
    EXPECT_EQ(controller.currentLevel, 10);
    EXPECT_EQ(engine::DebugLog::Count("no level object for level 10", engine::LogLevel::Error), 1u);
    for (const auto& line : EventTrace::Lines()) EXPECT_EQ(line.find("LevelIsSet"), std::string::npos);
}

// A handler subscribed twice would run twice for one event, for example starting a countdown or
// counting a reached customer again, so the exact count matters and not just that it is above
// zero.
TEST_F(LevelControllerTest, EachHandlerIsSubscribedOnce) {
    Open();
    game::LevelDelegates* level = game::LevelDelegates::Instance();
    EXPECT_EQ(level->TimerOver.HandlerCount(), 1u);
    EXPECT_EQ(level->SetTheLevel.HandlerCount(), 1u);
    EXPECT_EQ(level->ReachedCustomer.HandlerCount(), 1u);
    EXPECT_EQ(level->ReachedDestination.HandlerCount(), 1u);
    EXPECT_EQ(level->CustomerInTaxi.HandlerCount(), 1u);
}

TEST_F(LevelControllerTest, TimeStartRunsTheCountdownOfTheCurrentPickup) {
    LevelController& controller = Open();
    // Drops the opening events, so the comparison below sees just what TimeStart raises.
    EventTrace::Clear();
    std::string error;
    // Invokes the method by its registered name, the way scene data would reach it. A failed
    // lookup fills error, which is printed with the assertion.
    ASSERT_TRUE(engine::MethodRegistry::Invoke(controller, "LevelController.TimeStart", "", error)) << error;
    // ShowTimer hands over the seconds and InitTimer starts the count, so the order is part of the
    // contract. The 30 is the time of Pickup_0.
    EXPECT_EQ(EventTrace::Lines(),
              (std::vector<std::string>{"event GameDelegates.ShowTimer 30", "event GameDelegates.InitTimer"}));
    EXPECT_EQ(controller.currentPointModel.Get(),
              Current().Find("LevelController/Level_1/Pickups/Pickup_0")->GetComponent<game::PointModel>());
}

TEST_F(LevelControllerTest, TimeStartWithoutAPointModelSaysSoAndStartsNothing) {
    LevelController& controller = Open();
    engine::GameObject::Destroy(Current().Find("LevelController/Level_1/Pickups/Pickup_0")->GetComponent<game::PointModel>());
    // Gives the destroy a frame to take effect before TimeStart looks for the component.
    RunFrames(1);
    EventTrace::Clear();
    controller.TimeStart();
    EXPECT_TRUE(EventTrace::Lines().empty());
    EXPECT_EQ(engine::DebugLog::Count("no PointModel on pick-up point 0", engine::LogLevel::Error), 1u);
}

}  // namespace
