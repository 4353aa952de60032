/*
 * Claims rewards from a seven-day calendar and checks the coins paid, the running total, the popup
 * and the analytics. A claim on DailyRewards leads to the payment, the popup and the report, while
 * the total is kept by a component of its own on the same object. Stored preferences decide which
 * day is waiting, so they are written before the scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTest.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/menus/DailyRewardTotal.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/rewards/DailyRewards.h"

namespace {

using platform::DailyRewards;

// A week: five days of coins, then two rewards the game gives no coins for.
const char* kScene = R"({"name": "Rewards", "objects": [
    {"name": "DailyRewards", "components": [
        {"type": "DailyRewards", "canvas": "Panel", "amounts": [150, 300, 450, 600, 750, 0, 2],
         "units": ["Coins", "Coins", "Coins", "Coins", "Coins", "Surprise", "Taxis"],
         "pictures": ["p1", "p2", "p3", "p4", "p5", "p6", "p7"]},
        {"type": "DailyRewardController", "popup": "Popup", "popupPicture": "Popup/Picture", "popupText": "Popup/Text",
         "popupCoinsText": "Popup/Coins"},
        {"type": "DailyRewardTotal"}],
     "children": [
        {"name": "Panel", "active": false},
        {"name": "Popup", "active": false, "children": [
            {"name": "Picture", "components": [{"type": "Image"}]},
            {"name": "Text", "components": [{"type": "Text"}]},
            {"name": "Coins", "components": [{"type": "Text"}]}]}]}
]})";

class DailyRewardControllerTest : public menus_test::MenuTest {
protected:
    DailyRewards& Open() {
        LoadScene("Rewards", kScene);
        RunFrames(1);
        return *Find("DailyRewards")->GetComponent<DailyRewards>();
    }
    // Day `day` of the calendar is waiting today.
    DailyRewards& OpenOnDay(int day) {
        // Day 1 needs no earlier claim. Any other day needs a claim dated yesterday and a streak
        // one short: for day 3, a last claim at kToday - 1 and a streak of 2.
        if (day == 1) {
            engine::Prefs().DeleteKey(DailyRewards::kLastClaimDayKey);
        } else {
            engine::Prefs().SetInt(DailyRewards::kLastClaimDayKey, kToday - 1);
            engine::Prefs().SetInt(DailyRewards::kStreakKey, day - 1);
        }
        return Open();
    }
    // Gives the index of the first captured line that contains part, or -1, so that two events can
    // be put in order.
    static ptrdiff_t LogIndex(const std::string& part) {
        const auto& lines = engine::DebugLog::Captured();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(part) != std::string::npos) return static_cast<ptrdiff_t>(i);
        return -1;
    }
};

TEST_F(DailyRewardControllerTest, EachDayPaysItsCoinsAndReportsInTheAgreedOrder) {
    struct Case {
        int day;
        int coins;          // added to "MyCoins"
        bool reportFirst;   // the analytics event before the coins
        const char* popup;
    };
    // Day 6 has an amount of 0, so its popup leaves the number out. Day 7 names 2 Taxis, which are
    // not coins.
    const Case cases[] = {
        {1, 150, true, "You got 150 Coins!"},  {2, 300, false, "You got 300 Coins!"},
        {3, 450, false, "You got 450 Coins!"}, {4, 600, false, "You got 600 Coins!"},
        {5, 750, false, "You got 750 Coins!"}, {6, 0, false, "You got Surprise!"},
        {7, 0, false, "You got 2 Taxis!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        StartEngine();
        // Starting values other than 0 show that a claim adds to what is stored: day 1 takes 40 to
        // 190 and 1000 to 1150.
        engine::Prefs().SetInt("MyCoins", 40);
        engine::Prefs().SetInt("MY_REWARD_KEY", 1000);
        platform::AnalyticsService::Instance().Clear();
        DailyRewards& rewards = OpenOnDay(c.day);
        // Earlier log lines are dropped so that LogIndex finds those of this claim alone.
        engine::DebugLog::ClearCaptured();
        rewards.Claim();

        EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 40 + c.coins);
        // This total takes the amount whatever its unit, so day 7 adds 2 here and nothing to
        // MyCoins.
        EXPECT_EQ(engine::Prefs().GetInt("MY_REWARD_KEY"), 1000 + rewards.Amount(c.day)) << "the configured amount";
        EXPECT_TRUE(Shown("DailyRewards/Popup"));
        EXPECT_EQ(TextAt("DailyRewards/Popup/Text"), c.popup);
        EXPECT_EQ(Find("DailyRewards/Popup/Picture")->GetComponent<engine::Image>()->sprite,
                  fmt::format("p{}", c.day));
        EXPECT_EQ(TextAt("DailyRewards/Popup/Coins"), std::to_string(40 + c.coins));
        const std::string event = "Reward_Given_" + std::to_string(c.day);
        if (c.coins == 0) {
            EXPECT_TRUE(Analytics().empty());
            continue;
        }
        EXPECT_EQ(Analytics(), std::vector<std::string>{event});
        const ptrdiff_t reported = LogIndex("Analytics: " + event);
        const ptrdiff_t paid = LogIndex("gives " + std::to_string(c.coins) + " coins");
        // A missing line gives -1, which would compare as earlier than any real one, so both are
        // checked first.
        ASSERT_GE(reported, 0);
        ASSERT_GE(paid, 0);
        EXPECT_EQ(reported < paid, c.reportFirst);
    }
}

TEST_F(DailyRewardControllerTest, TheCalendarOpensByItselfOnTheFirstRunOnly) {
    Open();
    EXPECT_TRUE(Shown("DailyRewards/Panel"));
    EXPECT_EQ(engine::Prefs().GetInt("IsfirsttimeReward"), 1);
    // The flag stored by the first run survives the reload, so the panel stays shut although the
    // day's reward is still unclaimed.
    Open();
    EXPECT_FALSE(Shown("DailyRewards/Panel"));
}

TEST_F(DailyRewardControllerTest, TheTotalCountsOnlyWhileItsListenerIsEnabled) {
    DailyRewards& rewards = Open();
    Find("DailyRewards")->GetComponent<game::DailyRewardTotal>()->SetEnabled(false);
    rewards.Claim();
    EXPECT_EQ(engine::Prefs().GetInt("MY_REWARD_KEY"), 0);
    // The coins do not pass through the total, so they arrive all the same.
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 150);
}

TEST_F(DailyRewardControllerTest, ThePopupClosesAndAnotherClaimTheSameDayGivesNothing) {
    DailyRewards& rewards = Open();
    rewards.Claim();
    Call("DailyRewards", "DailyRewardController.ClosePopup");
    EXPECT_FALSE(Shown("DailyRewards/Popup"));
    rewards.Claim();
    EXPECT_FALSE(Shown("DailyRewards/Popup"));
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 150);
}

}  // namespace
