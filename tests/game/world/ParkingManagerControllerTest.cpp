/*
 * Drives a parking spot's trigger by teleporting kinematic bodies into and out of it, then reads
 * the fill image, the active flags of the cut-scene objects, the event trace and the debug log.
 * Open builds a fresh scene from a SpotSetup, links the level settings and clears the trace, so it
 * comes before Enter, Leave or a count. Time passes only through frames run by the test, 60 to the
 * real second, while the fill and the cut scenes run on game time. A visit therefore goes from
 * trigger to fill, to arrival, to an optional cut scene, and ends in one report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/LevelModel.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/ParkingManagerController.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::ParkingManagerController;

// Count compares whole trace lines, so both texts must match what the trace writes character for
// character.
const std::string kCustomer = "event LevelDelegates.ReachedCustomer";
const std::string kDestination = "event LevelDelegates.ReachedDestination";

// The cases fill this with designated initializers, which must follow the order of declaration.
// The defaults describe a pick-up spot on an ordinary level without cut scenes.
struct SpotSetup {
    bool pickup = true;  // the spot carries a PointModel
    bool parkingLevel = false;
    bool hasStartCutScene = false;
    bool hasEndCutscene = false;
};

// A parking spot at the origin, the player's taxi ("Bike") parked 50 m away and a traffic cone
// 30 m away, both with kinematic bodies so that only the test moves them. The vehicle manager is
// there (disabled) only to hand the spot its level settings.
std::string SpotScene(const SpotSetup& s) {
    // JSON wants the bare words true and false, while streaming a bool or converting it to a
    // string would give 1 or 0.
    auto flag = [](bool b) { return b ? "true" : "false"; };
    // The PointModel is spliced in with its own leading comma, so the component list stays valid
    // JSON when the spot has none. The fill starts inactive at amount 0, which makes showing it
    // and filling it two separate effects to observe.
    return std::string(R"({"name": "Parking", "objects": [
        {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                             {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
        {"name": "VehicleManager", "components": [{"type": "VehicleManagerController", "enabled": false}]},
        {"name": "Level", "components": [{"type": "LevelModel", "parkingLevel": )") +
           flag(s.parkingLevel) + R"(, "hasStartCutScene": )" + flag(s.hasStartCutScene) + R"(, "hasEndCutScene": )" +
           flag(s.hasEndCutscene) + R"(,
            "startCutScene": "StartCut", "endCutScene": "EndCut", "startCutSceneTime": 1.5, "endCutSceneTime": 1}],
         "children": [{"name": "StartCut", "active": false}, {"name": "EndCut", "active": false}]},
        {"name": "Spot", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 3, 8]},
                                        {"type": "ParkingManagerController", "parkingFill": "Fill"})" +
           (s.pickup ? R"(, {"type": "PointModel", "numSec": 60})" : "") + R"(],
         "children": [{"name": "Fill", "active": false, "components": [{"type": "Image", "imageType": 1, "fillMethod": 2, "fillAmount": 0}]}]},
        {"name": "Taxi", "tag": "Bike", "position": [0, 0, 50], "components": [
            {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 1.4, 4]}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Cone", "position": [0, 0, 30], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]}
    ]})";
}

class ParkingManagerControllerTest : public support::EngineTest {
protected:
    // Each call loads a new scene, so a reference or object taken from an earlier Open must not be
    // used afterwards.
    ParkingManagerController& Open(const SpotSetup& setup = {}) {
        LoadScene("Parking", SpotScene(setup));
        // Comes after LoadScene, which creates both objects, and before the first frames, so that
        // the level settings are in place when the spot begins to run.
        game::VehicleManagerController::current->levelModel.Reset(Current().Find("Level")->GetComponent<game::LevelModel>());
        RunFrames(2);
        // Drops the events raised while the scene started, so that later counts hold only what the
        // test itself causes.
        EventTrace::Clear();
        return *Current().Find("Spot")->GetComponent<ParkingManagerController>();
    }
    // A jump, not a drive: the trigger notices it only when frames run, which is why the tests run
    // two frames after Leave before they look. At z 0 the taxi stands inside the 8 m long trigger,
    // at z 50 it is far outside.
    void Move(const char* object, float z) { Current().Find(object)->GetTransform().SetPosition({0, 0, z}); }
    void Enter(const char* object = "Taxi") { Move(object, 0); }
    void Leave(const char* object = "Taxi") { Move(object, 50); }
    // Real seconds ignore the time scale. Adding 0.5 before the cast rounds to the nearest frame;
    // otherwise a product that lands just below a whole number would lose one. For example 1.95 s
    // gives 117 frames and 2.15 s gives 129.
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    int Count(const std::string& line) {
        const auto& lines = EventTrace::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    engine::Image& Fill() { return *Current().Find("Spot/Fill")->GetComponent<engine::Image>(); }
    bool FillShown() { return Current().Find("Spot/Fill")->ActiveSelf(); }
    bool Shown(const char* path) { return Current().Find(path)->ActiveSelf(); }
    // Runs until the spot has arrived, so that cut-scene times count from the arrival itself.
    void ArriveAt(const ParkingManagerController& spot) {
        // Stops after 180 frames, or 3 s, so a spot that never arrives fails the test instead of
        // hanging it. At normal speed the fill needs about 120 of them.
        for (int frame = 0; frame < 180 && !spot.isReached; ++frame) RunFrames(1);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(spot.isReached);
    }
};

// Two seconds of game time last 2 s, 4 s and 10 s of real time at scales 1, 0.5 and 0.2. Each case
// looks shortly before and shortly after that moment.
TEST_F(ParkingManagerControllerTest, TheFillTakesTwoSecondsOfGameTimeSoSlowMotionSlowsTheParking) {
    struct Case {
        const char* what;
        float timeScale, fixedStep;
        double notYet, reachedBy;  // real seconds inside the spot
    };
    const Case cases[] = {
        {"normal speed", 1, 0.02f, 1.95, 2.15},
        {"half speed", 0.5f, 0.02f, 3.9, 4.25},
        {"the water's slow motion", 0.2f, 0.004f, 9.8, 10.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParkingManagerController& spot = Open();
        engine::Time::SetTimeScale(c.timeScale);
        // With the step at 0.004 and the scale at 0.2, a physics step still falls every 0.02 real
        // seconds, as at normal speed.
        engine::Time::SetFixedDeltaTime(c.fixedStep);
        Enter();
        RunRealSeconds(c.notYet);
        EXPECT_TRUE(FillShown());
        // Half of the fill per game second: 1.95 * 1 * 0.5 and 3.9 * 0.5 * 0.5 both give 0.975,
        // and 9.8 * 0.2 * 0.5 gives 0.98. The tolerance of 0.03 absorbs whole frames and physics
        // steps.
        EXPECT_NEAR(Fill().FillAmount(), c.notYet * c.timeScale * 0.5, 0.03);
        EXPECT_EQ(Count(kCustomer), 0);

        RunRealSeconds(c.reachedBy - c.notYet);
        EXPECT_EQ(Count(kCustomer), 1);
        EXPECT_TRUE(spot.isReached);
        EXPECT_FALSE(FillShown()) << "hidden on arrival";
        EXPECT_EQ(Fill().FillAmount(), 1);
        // The next round's Open runs frames before it sets its own scale, so the clock goes back
        // to normal here.
        engine::Time::SetTimeScale(1);
        engine::Time::SetFixedDeltaTime(0.02f);
    }
}

// Had the first 1.5 s been kept, the second visit would arrive after another 0.5 s. Instead
// nothing is reported at 1.9 s, and the report is there at 2.15 s.
TEST_F(ParkingManagerControllerTest, LeavingEarlyStartsTheFillAgainFromEmpty) {
    Open();
    Enter();
    RunRealSeconds(1.5);
    Leave();
    RunFrames(2);
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(Fill().FillAmount(), 0);

    Enter();
    RunRealSeconds(1.9);
    EXPECT_EQ(Count(kCustomer), 0) << "a second visit needs its own two seconds";
    RunRealSeconds(0.25);
    EXPECT_EQ(Count(kCustomer), 1);
}

// The trace is not cleared between the visits, so a count that stays at 1 covers both. The second
// visit differs from the first in that the full image remains on screen.
TEST_F(ParkingManagerControllerTest, AfterArrivalTheSpotFillsAgainOnAVisitButNeverReportsTwice) {
    Open();
    Enter();
    RunRealSeconds(2.15);
    ASSERT_EQ(Count(kCustomer), 1);
    Leave();
    RunFrames(2);
    Enter();
    RunRealSeconds(3);
    EXPECT_TRUE(FillShown()) << "full and left visible";
    EXPECT_EQ(Fill().FillAmount(), 1);
    EXPECT_EQ(Count(kCustomer), 1);
}

// The cone has a collider and a body like the taxi but no "Bike" tag. Its 3 s inside would be
// enough for an arrival, and the empty trace rules out events of every kind.
TEST_F(ParkingManagerControllerTest, OnlyThePlayersVehicleCounts) {
    ParkingManagerController& spot = Open();
    Enter("Cone");
    RunRealSeconds(3);
    EXPECT_FALSE(FillShown());
    EXPECT_EQ(Fill().FillAmount(), 0);
    EXPECT_FALSE(spot.isReached);
    EXPECT_TRUE(EventTrace::Lines().empty());
}

// Only a pick-up spot outside a parking level reports the customer; the other combinations report
// the destination. The customer report waits for the start cut scene alone and the destination
// report for the end cut scene alone, so a scene of the wrong kind delays nothing.
TEST_F(ParkingManagerControllerTest, TheArrivalReportsByLevelKindPointKindAndCutScenes) {
    struct Case {
        const char* what;
        SpotSetup setup;
        const char* cutScene;  // shown on arrival, null for none
        // The pick-up wait equals the level's startCutSceneTime of 1.5, whereas the drop-off wait
        // is 5 s although endCutSceneTime is 1 in the scene.
        double cutSeconds;     // game time until the report
        // A reference, because the test body tells the two reports apart by address. A case must
        // name kCustomer or kDestination itself, not an equal string.
        const std::string& report;
    };
    const Case cases[] = {
        {"pick-up", {}, nullptr, 0, kCustomer},
        {"pick-up, end cut scene only", {.hasEndCutscene = true}, nullptr, 0, kCustomer},
        {"pick-up with start cut scene", {.hasStartCutScene = true}, "Level/StartCut", 1.5, kCustomer},
        {"drop-off", {.pickup = false}, nullptr, 0, kDestination},
        {"drop-off, start cut scene only", {.pickup = false, .hasStartCutScene = true}, nullptr, 0, kDestination},
        {"drop-off with end cut scene: 5 s", {.pickup = false, .hasEndCutscene = true}, "Level/EndCut", 5, kDestination},
        {"parking level, pick-up spot", {.parkingLevel = true}, nullptr, 0, kDestination},
        {"parking level, end cut scene", {.parkingLevel = true, .hasEndCutscene = true}, "Level/EndCut", 5, kDestination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log lines would otherwise pile up over the cases, and the count of exactly one below
        // would fail from the second case on.
        engine::DebugLog::ClearCaptured();
        ParkingManagerController& spot = Open(c.setup);
        Enter();
        ArriveAt(spot);
        const std::string other = &c.report == &kCustomer ? kDestination : kCustomer;
        EXPECT_EQ(engine::DebugLog::Count(std::string("parking level or not :") + (c.setup.parkingLevel ? "true" : "false"),
                                          engine::LogLevel::Info),
                  1u);
        if (!c.cutScene) {
            EXPECT_EQ(Count(c.report), 1);
            EXPECT_FALSE(Shown("Level/StartCut") || Shown("Level/EndCut"));
        } else {
            EXPECT_TRUE(Shown(c.cutScene));
            EXPECT_EQ(Count(c.report), 0);
            // Brackets the end of the cut scene by 0.1 s on either side: a 5 s scene is still
            // shown at 4.9 s and gone at 5.1 s, with the report arriving in the same window.
            RunGameSeconds(c.cutSeconds - 0.1);
            EXPECT_TRUE(Shown(c.cutScene));
            EXPECT_EQ(Count(c.report), 0);
            RunGameSeconds(0.2);
            EXPECT_FALSE(Shown(c.cutScene));
            EXPECT_EQ(Count(c.report), 1);
        }
        EXPECT_EQ(Count(other), 0);
    }
}

// Arrival falls within the first 2.15 s, so the further 5.1 s of game time reach past the end of
// the 5 s scene.
TEST_F(ParkingManagerControllerTest, TheEndCutSceneLogsItsLinesAndTheParkingLevelSaysItHasOne) {
    Open({.pickup = false, .parkingLevel = true, .hasEndCutscene = true});
    Enter();
    RunRealSeconds(2.15);
    EXPECT_EQ(engine::DebugLog::Count("has end cut scene or not :true", engine::LogLevel::Info), 1u);
    EXPECT_EQ(engine::DebugLog::Count("in cut scene display:", engine::LogLevel::Info), 1u);
    RunGameSeconds(5.1);
    const auto& lines = engine::DebugLog::Captured();
    // Compares the whole text, so a longer line that merely contains the name does not count.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.level == engine::LogLevel::Info && l.text == "EndCut";
    })) << "the cut scene object's name";
}

// Deactivating the spot cancels the report that was waiting for the cut scene. Six seconds are
// more than the 5 s wait, so a surviving report would show up.
TEST_F(ParkingManagerControllerTest, ASpotHiddenDuringItsCutSceneReportsNothing) {
    Open({.pickup = false, .hasEndCutscene = true});
    Enter();
    RunRealSeconds(2.15);
    ASSERT_TRUE(Shown("Level/EndCut"));
    Current().Find("Spot")->SetActive(false);  // the countdown ran out; the level hid its points
    RunGameSeconds(6);
    EXPECT_EQ(Count(kDestination), 0);
}

}  // namespace
