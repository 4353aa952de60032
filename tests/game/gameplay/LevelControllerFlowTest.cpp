/*
 * Plays complete levels through the level controller, from reaching a customer to a win, a failure
 * or a continue. A generated scene supplies one level with two pick-ups, two drop-offs and a taxi
 * with two seats, and Flags varies it. Tests call Open, usually start the countdown with
 * TimeStart, then raise events on the level hub in place of the player and the HUD. The results
 * are read from the event trace, the controller's public fields and which objects are shown.
 * Boarding runs in real time over several frames, while the events are answered at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/time/Time.h"
#include "game/core/LevelDelegates.h"
#include "game/gameplay/LevelController.h"
#include "game/world/RiderController.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;
using game::FailReason;
using game::LevelController;
using Lines = std::vector<std::string>;

// The defaults describe an ordinary level with one customer to carry and no missing references.
// Tests set fields by name, and C++ requires those names in the order declared here, so isSpy has
// to stay ahead of firstCountdown.
struct Flags {
    bool isCustomer = true;
    bool isSpy = false;
    bool isCriminal = false;
    int customerCount = 1;
    // Goes only into the first pick-up's numSec; the second is fixed at 45 in the scene text,
    // which lets a test tell the two countdowns apart.
    int firstCountdown = 30;
    bool withFade = true;
    bool withRider = true;
};

// One level with two customers waiting: customer 0 is figure 1 on the taxi, customer 1 figure 0.
// Both pick-up points are authored active, as a level designer may leave them.
std::string FlowScene(const Flags& f) {
    // JSON needs the words true and false, which std::to_string would turn into 1 and 0.
    auto flag = [](bool b) { return b ? "true" : "false"; };
    // Switching off withFade or withRider leaves the key or component out of the text entirely,
    // which is how the missing reference test gets its scene.
    return std::string(R"({"name": "Flow", "objects": [
        {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                             {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
        {"name": "Fade", "active": false},
        {"name": "LevelController", "components": [{"type": "LevelController")") +
           (f.withFade ? R"(, "fadeImage": "/Fade")" : "") + R"(}], "children": [
            {"name": "Level_1", "active": false, "components": [{"type": "LevelModel", "isCustomer": )" +
           flag(f.isCustomer) + R"(, "isSpy": )" + flag(f.isSpy) + R"(, "isCriminal": )" + flag(f.isCriminal) +
           R"(, "customerCount": )" + std::to_string(f.customerCount) + R"(}],
             "children": [
                {"name": "Start"},
                {"name": "Pickups", "children": [
                    {"name": "Pickup_0", "components": [{"type": "PointModel", "numSec": )" +
           std::to_string(f.firstCountdown) + R"(}],
                     "children": [{"name": "Customer", "components": [{"type": "Passenger", "passengerNumber": 1}]}]},
                    {"name": "Pickup_1", "components": [{"type": "PointModel", "numSec": 45}],
                     "children": [{"name": "Customer", "components": [{"type": "Passenger", "passengerNumber": 0}]}]}]},
                {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}, {"name": "Dropoff_1"}]}]}]},
        {"name": "Taxi", "tag": "Bike", "components": [{"type": "CarController"})" +
           (f.withRider ? R"(, {"type": "RiderController", "riderObjects": ["Seats/Seat_0", "Seats/Seat_1"]})" : "") + R"(],
         "children": [{"name": "Seats", "children": [{"name": "Seat_0", "active": false}, {"name": "Seat_1", "active": false}]}]}
    ]})";
}

// The lines a win raises, in their fixed order. Tests put the triggering event in front and, for a
// delivery, the hiding of the customers behind.
const Lines kWin = {"event GameDelegates.ShowLevelSuccessDialog", "event GameDelegates.UpdateCoinBar 100",
                    "event GameDelegates.StopTimer"};

// The first list is taken by value, so appending to it leaves shared constants such as kWin
// unchanged.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class LevelControllerFlowTest : public support::EngineTest {
protected:
    LevelController& Open(const Flags& flags = {}) {
        LoadScene("Flow", FlowScene(flags));
        // The controller needs one frame to start before it can be expected to answer hub events.
        RunFrames(1);
        controller_ = Current().Find("LevelController")->GetComponent<LevelController>();
        return *controller_;
    }
    // Counts the parents too, so a drop-off that is itself active is still not shown while
    // Dropoffs is off. The path must exist, because the result of Find is used directly.
    bool Shown(const std::string& path) { return Current().Find(path)->ActiveInHierarchy(); }
    game::LevelDelegates& Level() { return *game::LevelDelegates::Instance(); }
    // Sixty frames make one second at any time scale. Adding 0.5 rounds to the nearest frame, so
    // 0.45 s gives 27 frames even if the product falls slightly short.
    void RunRealSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // Reaches the current customer and waits until the passenger sits in the taxi.
    void PickUp() {
        // The passenger appears between 2.45 s and 2.55 s after this event, so waiting 2.6 s is
        // enough for the seat and the drop-off to be shown.
        Level().ReachedCustomer.Raise();
        RunRealSeconds(2.6);
    }

    LevelController* controller_ = nullptr;
};

TEST_F(LevelControllerFlowTest, ReachingTheCustomerFadesLocksTheControlsAndSeatsThePassengerInRealTime) {
    LevelController& controller = Open();
    controller.TimeStart();
    engine::Time::SetTimeScale(0.1f);  // slow motion must not slow the boarding
    EventTrace::Clear();

    Level().ReachedCustomer.Raise();
    // No frame has run yet, so these events, the fade and the hidden pick-ups are the immediate
    // answer. What follows is checked at moments just before and just after each step.
    EXPECT_EQ(EventTrace::Lines(), (Lines{"event LevelDelegates.ReachedCustomer", "event GameDelegates.ResetVehicleControls",
                                          "event LevelDelegates.CustomerInTaxi",
                                          "event VehicleDelegates.InitChaseVehicle",
                                          "event VehicleDelegates.ShowCustomers"}));
    EXPECT_TRUE(Shown("Fade"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Pickups"));

    auto* rider = Current().Find("Taxi")->GetComponent<game::RiderController>();
    RunRealSeconds(0.45);
    EXPECT_EQ(rider->riderIndex, 0) << "the figure is chosen at 0.5 s";
    RunRealSeconds(0.1);
    // Figure 1 is the passengerNumber under Pickup_0. Pickup_1 holds 0, the same as the index
    // before the choice, so taking the wrong customer would show here.
    EXPECT_EQ(rider->riderIndex, 1) << "the first customer's figure, although the second was authored active too";

    RunRealSeconds(1.9);  // 2.45 s
    // The figure was chosen nearly two seconds earlier, but choosing it must not show it yet.
    EXPECT_FALSE(Shown("Taxi/Seats/Seat_1"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));
    RunRealSeconds(0.1);  // 2.55 s
    EXPECT_TRUE(Shown("Taxi/Seats/Seat_1"));
    EXPECT_FALSE(Shown("Taxi/Seats/Seat_0"));
    EXPECT_TRUE(Shown("LevelController/Level_1/Dropoffs/Dropoff_0"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs/Dropoff_1"));
    EXPECT_TRUE(Shown("Fade"));
    RunRealSeconds(0.5);  // 3.05 s
    // The fade outlasts the boarding: it still covers the picture when the passenger and the
    // drop-off appear, and is gone half a second later.
    EXPECT_FALSE(Shown("Fade"));
}

TEST_F(LevelControllerFlowTest, TheDeliveryWinsWithTheDialogTheCoinsAndTheStoppedCountdown) {
    LevelController& controller = Open();
    controller.TimeStart();
    PickUp();
    // Clearing after the pick-up keeps the boarding events out of the exact comparison below.
    EventTrace::Clear();

    Level().ReachedDestination.Raise();
    EXPECT_EQ(EventTrace::Lines(), Concat(Concat({"event LevelDelegates.ReachedDestination"}, kWin),
                                          {"event VehicleDelegates.HideCustomers"}));
    EXPECT_TRUE(controller.customerReached);
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));
    EXPECT_TRUE(Shown("Fade"));

    EventTrace::Clear();
    // Both reasons would have an effect on a running level, "caught" by winning it and "time" by
    // failing it, so their silence here comes from the win.
    Level().TimerOver.Raise("caught");
    Level().TimerOver.Raise("time");
    EXPECT_EQ(EventTrace::Lines(), (Lines{R"(event LevelDelegates.TimerOver "caught")", R"(event LevelDelegates.TimerOver "time")"}))
        << "a won level ignores every later time-up";
    EXPECT_FALSE(controller.timeOver);
}

TEST_F(LevelControllerFlowTest, TwoCustomersAreDeliveredOneAfterTheOtherEachWithItsOwnCountdown) {
    LevelController& controller = Open({.customerCount = 2});
    controller.TimeStart();
    PickUp();
    EventTrace::Clear();

    Level().ReachedDestination.Raise();
    // The first of two deliveries raises none of the winning lines. It starts the countdown again
    // with 45, the numSec of Pickup_1, not the 30 of the first point.
    EXPECT_EQ(EventTrace::Lines(), (Lines{"event LevelDelegates.ReachedDestination", "event GameDelegates.ShowTimer 45",
                                          "event GameDelegates.InitTimer"}));
    EXPECT_EQ(controller.currentPoint, 1);
    // customerReached stands for the level being won, not for a single delivery, so it stays false
    // while a customer is left.
    EXPECT_FALSE(controller.customerReached);
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Pickups/Pickup_0"));
    EXPECT_TRUE(Shown("LevelController/Level_1/Pickups/Pickup_1"));

    PickUp();
    // Seat_0 matches passengerNumber 0 under Pickup_1, and the drop-off moves on to index 1 in the
    // same way.
    EXPECT_TRUE(Shown("Taxi/Seats/Seat_0")) << "the second customer's own figure";
    EXPECT_TRUE(Shown("LevelController/Level_1/Dropoffs/Dropoff_1"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs/Dropoff_0"));
    EventTrace::Clear();
    Level().ReachedDestination.Raise();
    EXPECT_EQ(EventTrace::Lines(), Concat(Concat({"event LevelDelegates.ReachedDestination"}, kWin),
                                          {"event VehicleDelegates.HideCustomers"}));
}

TEST_F(LevelControllerFlowTest, EveryTimeUpStopsTheLevelAndSomeWinAChase) {
    struct Case {
        const char* reason;
        Flags flags;
        Lines raised;  // after the TimerOver line itself
        bool wins;
        FailReason shown;  // what the fail dialog names
    };
    // The level's flags can change what a reason means. "time_over" ends a plain level without
    // raising anything but wins a spy or criminal level, and "busted" is named kWrecked normally
    // but kCaught for a criminal. Wins keep kUnknown because there is no failure to name.
    const Case cases[] = {
        {"time_over", {}, {}, false, FailReason::kUnknown},
        {"time_over", {.isSpy = true}, kWin, true, FailReason::kUnknown},
        {"time_over", {.isCriminal = true}, kWin, true, FailReason::kUnknown},
        {"caught", {}, kWin, true, FailReason::kUnknown},
        {"fuel", {}, {"event GameDelegates.ShowFuelEndedScreen"}, false, FailReason::kOutOfFuel},
        {"busted", {}, {"event GameDelegates.ShowLevelFailDialog"}, false, FailReason::kWrecked},
        {"busted", {.isCriminal = true}, {"event GameDelegates.ShowLevelFailDialog"}, false, FailReason::kCaught},
        {"time", {}, {"event GameDelegates.ShowTimeOverScreen"}, false, FailReason::kTimeUp},
        {"fall", {}, {"event GameDelegates.ShowLevelFailDialog"}, false, FailReason::kFellOff},
        {"water", {}, {"event GameDelegates.ShowLevelFailDialog"}, false, FailReason::kInWater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reason << (c.flags.isSpy ? " (spy)" : c.flags.isCriminal ? " (criminal)" : ""));
        LevelController& controller = Open(c.flags);
        controller.TimeStart();
        // With the passenger aboard a drop-off is on show, so the check below that the drop-offs
        // are hidden has something to prove.
        PickUp();
        EventTrace::Clear();

        Level().TimerOver.Raise(c.reason);
        EXPECT_EQ(EventTrace::Lines(), Concat({std::string("event LevelDelegates.TimerOver \"") + c.reason + "\""}, c.raised));
        // timeOver is set for the winning reasons too; customerReached is what separates a win
        // from a failure.
        EXPECT_TRUE(controller.timeOver);
        EXPECT_EQ(controller.customerReached, c.wins);
        EXPECT_EQ(controller.failReason, c.shown);
        EXPECT_FALSE(Shown("LevelController/Level_1/Pickups"));
        EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));

        EventTrace::Clear();
        // A delivery after the end must leave only its own line in the trace, with no second win
        // and no second dialog.
        Level().ReachedDestination.Raise();
        EXPECT_EQ(EventTrace::Lines(), Lines{"event LevelDelegates.ReachedDestination"}) << "no delivery after a time-up";
        EXPECT_EQ(controller.currentPoint, 0) << "not even counted";
    }
}

// The dialog names the failure that came first, and a continue forgets it.
TEST_F(LevelControllerFlowTest, TheFirstFailureIsTheOneNamedUntilAContinue) {
    LevelController& controller = Open();
    controller.TimeStart();
    Level().TimerOver.Raise("time");
    Level().TimerOver.Raise("fall");  // a fall's slow motion ending under the time-over screen
    EXPECT_EQ(controller.failReason, FailReason::kTimeUp);
    controller.ContinueLevel();
    EXPECT_EQ(controller.failReason, FailReason::kUnknown);
    // Had the continue kept the old reason, this new failure would still be named kTimeUp.
    Level().TimerOver.Raise("water");
    EXPECT_EQ(controller.failReason, FailReason::kInWater);
}

// A reason no rule knows is a scene or script error: it is named, and the level goes on.
TEST_F(LevelControllerFlowTest, AnUnknownTimeUpIsNamedAndEndsNothing) {
    LevelController& controller = Open();
    controller.TimeStart();
    Level().TimerOver.Raise("anything else");
    EXPECT_FALSE(controller.timeOver);
    EXPECT_EQ(engine::DebugLog::Count("unknown time-up reason \"anything else\""), 1u);
    // The first customer is still waiting, which shows that the level was not stopped.
    EXPECT_TRUE(Shown("LevelController/Level_1/Pickups"));
}

TEST_F(LevelControllerFlowTest, CaughtAfterBustedStillWinsOnce) {
    LevelController& controller = Open();
    Level().TimerOver.Raise("busted");
    // Removes the fail dialog raised by "busted", so that the win is compared alone.
    EventTrace::Clear();
    Level().TimerOver.Raise("caught");
    Level().TimerOver.Raise("caught");
    // The first "caught" brings the winning lines even though the level had already failed. The
    // second adds only its own line, so the coins are not paid twice.
    EXPECT_EQ(EventTrace::Lines(), Concat(Concat({R"(event LevelDelegates.TimerOver "caught")"}, kWin),
                                          {R"(event LevelDelegates.TimerOver "caught")"}));
    EXPECT_TRUE(controller.customerReached);
}

TEST_F(LevelControllerFlowTest, ASpyLevelWhoseCountdownHasNoTimeIsWonAtOnce) {
    // The 0 becomes the numSec of Pickup_0. The win depends on isSpy, since the same reason on a
    // plain level ends it without one.
    LevelController& controller = Open({.isSpy = true, .firstCountdown = 0});
    controller.TimeStart();
    // The HUD answers a countdown of no time with "time_over" at once; stand in for it here.
    Level().TimerOver.Raise("time_over");
    EXPECT_TRUE(controller.customerReached);
}

TEST_F(LevelControllerFlowTest, AContinuedLevelShowsItsPointAgainAndCanStillBeWon) {
    struct Case {
        const char* stage;
        bool pickedUp;
        const char* shownAgain;
    };
    // The failure comes once before and once after boarding, because a continue has to bring back
    // whichever point the player was heading for.
    for (const Case& c : {Case{"waiting at the pick-up", false, "LevelController/Level_1/Pickups/Pickup_0"},
                          Case{"driving to the drop-off", true, "LevelController/Level_1/Dropoffs/Dropoff_0"}}) {
        SCOPED_TRACE(c.stage);
        LevelController& controller = Open();
        controller.TimeStart();
        if (c.pickedUp) PickUp();
        Level().TimerOver.Raise("fuel");
        // The point must be hidden first, or finding it shown after the continue would prove
        // nothing.
        ASSERT_FALSE(Shown(c.shownAgain));

        std::string error;
        // Goes through the registry by name, so this also checks that the method is registered
        // under that text and takes an empty argument. Other tests call it directly.
        ASSERT_TRUE(engine::MethodRegistry::Invoke(controller, "LevelController.ContinueLevel", "", error)) << error;
        EXPECT_FALSE(controller.timeOver);
        EXPECT_TRUE(Shown(c.shownAgain));

        // A level continued at the pick-up still has its customer to collect, while one continued
        // at the drop-off can go straight to the destination.
        if (!c.pickedUp) PickUp();
        Level().ReachedDestination.Raise();
        EXPECT_TRUE(controller.customerReached);
    }
}

TEST_F(LevelControllerFlowTest, ABustedLevelCannotBeContinued) {
    LevelController& controller = Open();
    controller.TimeStart();
    Level().TimerOver.Raise("busted");
    // Drops whatever was logged earlier, so the single error counted below comes from the refused
    // continue.
    engine::DebugLog::ClearCaptured();
    controller.ContinueLevel();
    // The refusal changes nothing: the level stays stopped and its pick-up stays hidden.
    EXPECT_TRUE(controller.timeOver);
    EXPECT_FALSE(Shown("LevelController/Level_1/Pickups/Pickup_0"));
    EXPECT_EQ(engine::DebugLog::Count("busted", engine::LogLevel::Error), 1u);
}

TEST_F(LevelControllerFlowTest, AFailureWhileTheCustomerBoardsShowsTheDropoffOnlyWhenTheLevelGoesOn) {
    LevelController& controller = Open();
    Level().ReachedCustomer.Raise();
    RunRealSeconds(1);
    // The failure arrives 1 s into a boarding that needs about 2.5 s. The two seconds that follow
    // take it past that point, so the running sequence has to notice the stop by itself.
    Level().TimerOver.Raise("fuel");
    RunRealSeconds(2);
    EXPECT_TRUE(Shown("Taxi/Seats/Seat_1")) << "the customer still boards";
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs")) << "but a stopped level shows no drop-off";
    controller.ContinueLevel();
    // No frame runs after the continue, so the drop-off held back earlier must appear within the
    // call.
    EXPECT_TRUE(Shown("LevelController/Level_1/Dropoffs/Dropoff_0"));
}

TEST_F(LevelControllerFlowTest, WithoutACustomerToCarryNoPassengerBoardsAndNoDropoffIsShown) {
    Open({.isCustomer = false});
    Level().ReachedCustomer.Raise();
    // Three seconds is longer than a full boarding, so a passenger or drop-off that was merely
    // late would be seen.
    RunRealSeconds(3);
    EXPECT_FALSE(Shown("Taxi/Seats/Seat_0"));
    EXPECT_FALSE(Shown("Taxi/Seats/Seat_1"));
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));
}

TEST_F(LevelControllerFlowTest, MissingSceneReferencesAreOneErrorLineEachNotACrash) {
    Open({.withFade = false, .withRider = false});
    // One pick-up meets both gaps: the fade is wanted straight away and the rider during boarding.
    // Without a rider the drop-off is not shown either, so the sequence goes no further.
    Level().ReachedCustomer.Raise();
    RunRealSeconds(3);
    EXPECT_EQ(engine::DebugLog::Count("no fadeImage set", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::DebugLog::Count("the player's vehicle has no RiderController", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(Shown("LevelController/Level_1/Dropoffs"));
}

}  // namespace
