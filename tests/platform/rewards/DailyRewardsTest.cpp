/*
 * Runs the DailyRewards component in a scene with a three-day calendar and a pinned date. A claim
 * stores the day and the run in the preferences, then raises Claimed, which the fixture collects
 * in a list; the panel is redrawn from the same state. Tests that span several days restart the
 * engine on the same data, so what carries over from day to day is what was stored. The date has
 * to be set before the scene opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/rewards/DailyRewardClock.h"
#include "platform/rewards/DailyRewards.h"
#include "support/EngineTest.h"

namespace {

using platform::DailyRewardClock;
using platform::DailyRewards;

// Just a day number to count from; no test depends on the weekday.
constexpr int kMonday = 20000;

// One calendar cell: three children carry text or a picture, while Claimed and Ready are bare
// objects that are switched on and off as markers.
std::string Cell(int day) {
    return R"({"name": "Day_)" + std::to_string(day) + R"(", "children": [
        {"name": "Name", "components": [{"type": "Text"}]}, {"name": "Reward", "components": [{"type": "Text"}]},
        {"name": "Picture", "components": [{"type": "Image"}]}, {"name": "Claimed"}, {"name": "Ready"}]})";
}

// Day 2 has an amount of 0 to cover a reward that is described by its unit alone. The panel starts
// inactive, so a test that sees it active knows that Show did it.
std::string SceneJson() {
    return R"({"name": "Rewards", "objects": [
        {"name": "DailyRewards", "components": [{"type": "DailyRewards", "canvas": "Panel",
            "amounts": [100, 0, 300], "units": ["Coins", "Mystery box", "Coins"], "pictures": ["c1", "box", "c3"],
            "dayCells": ["Panel/Days/Day_1", "Panel/Days/Day_2", "Panel/Days/Day_3"],
            "claimButton": "Panel/Claim", "statusText": "Panel/Status"}],
         "children": [{"name": "Panel", "active": false, "children": [
            {"name": "Days", "children": [)" + Cell(1) + ", " + Cell(2) + ", " + Cell(3) + R"(]},
            {"name": "Claim", "components": [{"type": "Button"}]},
            {"name": "Status", "components": [{"type": "Text"}]}]}]}
    ]})";
}

class DailyRewardsTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DailyRewardClock::SetToday(kMonday);
    }
    // The pinned date is static, so it is released even when a test fails halfway.
    void TearDown() override {
        DailyRewardClock::UseSystemDate();
        EngineTest::TearDown();
    }
    DailyRewards& Open() {
        LoadScene("Rewards", SceneJson());
        RunFrames(1);
        auto& rewards = *Current().Find("DailyRewards")->GetComponent<DailyRewards>();
        // A restart builds a new component without listeners, so each Open subscribes again. The
        // list itself belongs to the fixture and keeps growing across days.
        rewards.Claimed.Subscribe([this](int day) { claims_.push_back(day); });
        return rewards;
    }
    // Restarts the game on the same data folder on another day.
    DailyRewards& OpenOn(int day) {
        // The date changes first, so the new engine and the scene's first frame already see the
        // new day.
        DailyRewardClock::SetToday(day);
        StartEngine();
        return Open();
    }
    std::string TextAt(const std::string& path) {
        return Current().Find(path)->GetComponent<engine::Text>()->GetText();
    }
    // Reads the object's own flag, given by its full path from the scene root.
    bool Shown(const std::string& path) { return Current().Find(path)->ActiveSelf(); }
    bool ClaimEnabled() {
        return Current().Find("DailyRewards/Panel/Claim")->GetComponent<engine::Button>()->interactable;
    }

    std::vector<int> claims_;
};

TEST_F(DailyRewardsTest, ClaimsOncePerCalendarDayAndKeepsItsOwnKeys) {
    DailyRewards& rewards = Open();
    EXPECT_EQ(rewards.ClaimableDay(), 1);
    rewards.Claim();
    rewards.Claim();  // the same day again gives nothing
    EXPECT_EQ(claims_, (std::vector<int>{1}));
    // The keys hold the day number and the length of the run, which is all the next session needs
    // to find its place.
    EXPECT_EQ(engine::Prefs().GetInt(DailyRewards::kLastClaimDayKey), kMonday);
    EXPECT_EQ(engine::Prefs().GetInt(DailyRewards::kStreakKey), 1);
    EXPECT_FALSE(rewards.CanClaim());

    // The first claim has been checked; from here the list holds just the claims made after
    // restarts.
    claims_.clear();
    OpenOn(kMonday + 1).Claim();
    OpenOn(kMonday + 2).Claim();
    OpenOn(kMonday + 3).Claim();  // the three-day calendar comes round
    EXPECT_EQ(claims_, (std::vector<int>{2, 3, 1}));
}

TEST_F(DailyRewardsTest, AMissedDayStartsTheCalendarAgainAtDayOne) {
    Open().Claim();
    OpenOn(kMonday + 1).Claim();
    // Day +2 is skipped, so the last claim is two days old and the run of 2 is lost: the calendar
    // gives day 1, not day 3.
    OpenOn(kMonday + 3).Claim();
    EXPECT_EQ(claims_, (std::vector<int>{1, 2, 1}));
}

TEST_F(DailyRewardsTest, TheClaimIsStoredBeforeTheListenersHearOfIt) {
    DailyRewards& rewards = Open();
    bool storedFirst = false;
    // This listener asks the component during the event. CanClaim is false by then only if the
    // claim was recorded first, which also keeps a listener from claiming the same day again.
    rewards.Claimed.Subscribe([&](int) { storedFirst = !rewards.CanClaim(); });
    rewards.Claim();
    EXPECT_TRUE(storedFirst);
    EXPECT_EQ(engine::EventTrace::Lines().back(), "event DailyRewards.Claimed 1");
}

TEST_F(DailyRewardsTest, DrawsTheCalendarAndNoticesMidnight) {
    DailyRewards& rewards = Open();
    rewards.Show();
    EXPECT_TRUE(Shown("DailyRewards/Panel"));
    EXPECT_EQ(TextAt("DailyRewards/Panel/Days/Day_1/Reward"), "100 Coins");
    EXPECT_EQ(TextAt("DailyRewards/Panel/Days/Day_2/Reward"), "Mystery box");  // no amount: the unit alone
    EXPECT_EQ(TextAt("DailyRewards/Panel/Days/Day_3/Name"), "Day 3");
    EXPECT_EQ(Current().Find("DailyRewards/Panel/Days/Day_2/Picture")->GetComponent<engine::Image>()->sprite, "box");
    EXPECT_TRUE(Shown("DailyRewards/Panel/Days/Day_1/Ready"));
    EXPECT_TRUE(ClaimEnabled());
    EXPECT_EQ(TextAt("DailyRewards/Panel/Status"), "Day 1 reward is ready!");

    rewards.Claim();
    EXPECT_TRUE(Shown("DailyRewards/Panel/Days/Day_1/Claimed"));
    EXPECT_FALSE(Shown("DailyRewards/Panel/Days/Day_1/Ready"));
    EXPECT_FALSE(ClaimEnabled());
    EXPECT_EQ(TextAt("DailyRewards/Panel/Status"), "Come back tomorrow for day 2");

    DailyRewardClock::SetToday(kMonday + 1);  // midnight passes with the menu open
    // Nothing calls Show again here: the open menu has to notice the new date by itself within
    // about a second and redraw its cells, button and status.
    RunGameSeconds(1.1);
    EXPECT_TRUE(ClaimEnabled());
    EXPECT_TRUE(Shown("DailyRewards/Panel/Days/Day_2/Ready"));
    EXPECT_EQ(TextAt("DailyRewards/Panel/Status"), "Day 2 reward is ready!");

    rewards.Close();
    EXPECT_FALSE(Shown("DailyRewards/Panel"));
}

TEST_F(DailyRewardsTest, DaysOutsideTheCalendarHaveNoReward) {
    DailyRewards& rewards = Open();
    // Days count from 1, so 0 and 4 lie just outside the three-day calendar. They give zero or
    // empty text instead of reading past the lists.
    for (int day : {0, 4, -1}) {
        EXPECT_EQ(rewards.Amount(day), 0) << day;
        EXPECT_EQ(rewards.Unit(day), "") << day;
        EXPECT_EQ(rewards.Picture(day), "") << day;
    }
}

}  // namespace
