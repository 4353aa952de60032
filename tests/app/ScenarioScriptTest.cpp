/*
 * Exercises the scenario script parser on text held in the tests: what a good script yields, which
 * numbers it takes, how a bad line is reported, and how a date becomes a day count. Parse()
 * returns false on a bad script and explains it in the error string, while a good one fills the
 * list with a line number and arguments for each command. ParseDay() is called on its own and
 * gives an empty optional for a date it refuses.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

using app::ScenarioCommand;
using app::ScenarioScript;

TEST(ScenarioScriptTest, ReadsCommandsQuotedStringsAndComments) {
    std::vector<ScenarioCommand> commands;
    std::string error;
    ASSERT_TRUE(ScenarioScript::Parse("# a level starts\n"
                                      "scene GamePlay\n"
                                      "\n"
                                      "wait 0.7   # game seconds\n"
                                      "expect-text HUD/Objective \"Pick up \\\"Sam\\\" # not a comment\"\n"
                                      "call LevelController LevelController.TimeStart\n",
                                      commands, error))
        << error;
    // Six lines give four commands, because the comment line and the blank one yield none.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].args, std::vector<std::string>{"0.7"});
    // The arguments leave out the command word, so index 1 is the text after HUD/Objective. Inside
    // quotes, a backslash keeps the quote mark and # does not start a comment.
    EXPECT_EQ(commands[2].args[1], "Pick up \"Sam\" # not a comment");
    EXPECT_EQ(commands[3].args.size(), 2u);
}

TEST(ScenarioScriptTest, AcceptsNumbersAtTheEdgesOfTheirRanges) {
    std::vector<ScenarioCommand> commands;
    std::string error;
    EXPECT_TRUE(ScenarioScript::Parse("wait 0\nwait 1e-3\nwait-real 86400\nframes 0\nexpect-timescale -0.5\n"
                                      "pref-set MyCoins -2147483648\nexpect-pref MyCoins 2147483647\n",
                                      commands, error))
        << error;
    EXPECT_EQ(commands.size(), 7u);
}

TEST(ScenarioScriptTest, RefusesMalformedLinesNamingTheLine) {
    // Each row pairs a script with a piece of the message it must cause. Some sit one step past a
    // limit: 2147483648 is one more than a signed 32-bit integer holds, and 2026 is not a leap
    // year, so it has no 29 February.
    const std::pair<const char*, const char*> cases[] = {
        {"scene GamePlay\nteleport Taxi\n", "line 2: unknown command"},
        {"wait\n", "line 1: wait takes 1"},
        {"wait soon\n", "must be seconds"},
        {"frames 2.5\n", "must be a frame count"},
        // Numbers a conversion would overflow, underflow or never finish with.
        {"wait 1e999\n", "must be seconds"},
        {"wait 1e-400\n", "must be seconds"},
        {"wait nan\n", "must be seconds"},
        {"wait-real inf\n", "must be seconds"},
        {"wait -1\n", "must be seconds"},
        {"wait-for Taxi 1e30\n", "must be seconds"},
        {"expect-timescale 1e300\n", "must be a finite number"},
        {"expect-timescale nan\n", "must be a finite number"},
        {"frames -1\n", "must be a frame count"},
        {"pref-set MyCoins 2147483648\n", "must be a 32-bit integer"},
        {"active Taxi maybe\n", "must be true or false"},
        {"key Up sideways\n", "must be down or up"},
        {"expect-log \"unterminated\n", "unterminated string"},
        {"expect-event A B C\n", "takes 2"},
        {"ad-fill maybe\n", "must be on or off"},
        {"today 2026-02-29\n", "must be a date YYYY-MM-DD"},
        {"today 26-3-1\n", "must be a date YYYY-MM-DD"},
        {"expect-audio Music/Menu paused\n", "must be playing or stopped"},
        {"raise\n", "raise takes 2"},
        {"expect-banner medium shown\n", "must be small or big"},
        {"expect-banner big gone\n", "must be shown or hidden"},
        {"drag Wheel 0 100 100 0 -1\n", "must be seconds"},
        {"drag Wheel 0 100 100\n", "drag takes 7"},
    };
    for (const auto& [text, wanted] : cases) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        EXPECT_FALSE(ScenarioScript::Parse(text, commands, error)) << text;
        EXPECT_NE(error.find(wanted), std::string::npos) << text << " gave: " << error;
    }
}

TEST(ScenarioScriptTest, ReadsCalendarDatesAsDaysSinceTheEpoch) {
    // 2026-03-01 is 56 years of 365 days, 14 leap days from 1972 to 2024, and 59 days of January
    // and February: 20440 + 14 + 59 = 20513.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1970-01-01", 0},          {"2026-03-01", 20513},  {"2024-02-29", 19782},
        {"2026-02-29", std::nullopt}, {"2026-13-01", std::nullopt}, {"2026-3-1", std::nullopt},
        {"2026-03-01x", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, days] : cases) EXPECT_EQ(ScenarioScript::ParseDay(text), days) << text;
}
