/*
 * Checks how the autoplay options are parsed: which combinations run, which are refused, and what
 * a scenario script changes. The tests share ParseArgs(), which builds an argv and folds the
 * optional exit status into one int, where -1 means carry on and 2 is the refusal they expect.
 * Each parse starts from a fresh RunOptions, so no option leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using app::RunOptions;

// Parses `args` (after the program name); the exit status Parse asks for, or -1 to run.
int ParseArgs(std::vector<std::string> args, RunOptions& out, std::string& error) {
    args.insert(args.begin(), "citycab");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the program name has to be inserted before
    // they are taken: growing the vector could move the strings.
    for (std::string& a : args) argv.push_back(a.data());
    const auto exitNow = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, error);
    return exitNow ? *exitNow : -1;
}

TEST(CommandLineAutoplay, TakesAModeAndALevelInRange) {
    struct Case {
        std::vector<std::string> args;
        int mode, level;
    };
    // The levels include both ends of the city range, 1 and 10, and the top of the challenge
    // range, 5. City reads back as mode 0 and challenge as 1.
    const Case cases[] = {
        {{"--headless", "--autoplay", "--mode", "city", "--level", "1"}, 0, 1},
        {{"--autoplay", "--mode", "city", "--level", "10", "--narrate", "--log"}, 0, 10},
        {{"--headless", "--autoplay", "--mode", "challenge", "--level", "5"}, 1, 5},
    };
    for (const Case& c : cases) {
        RunOptions options;
        std::string error;
        EXPECT_EQ(ParseArgs(c.args, options, error), -1) << error;
        EXPECT_TRUE(options.AutoplayLevel());
        const bool headless = std::find(c.args.begin(), c.args.end(), "--headless") != c.args.end();
        EXPECT_EQ(options.Windowed(), !headless) << "without --headless the driver plays in the window";
        EXPECT_EQ(options.autoplayMode, c.mode);
        EXPECT_EQ(options.autoplayLevel, c.level);
    }
}

TEST(CommandLineAutoplay, RefusesWhatCannotBePlayedWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Three numbers sit just outside the ranges: 0 and 11 for city, 6 for challenge. The other
    // rows give a word that does not fit, leave out an option, use one without --autoplay, or add
    // one that conflicts.
    const Case cases[] = {
        {{"--autoplay", "--mode", "town", "--level", "1"}, "--mode: expected city or challenge, got \"town\""},
        {{"--autoplay", "--mode", "city", "--level", "11"}, "--level: city levels are 1 to 10, got 11"},
        {{"--autoplay", "--mode", "city", "--level", "0"}, "--level: city levels are 1 to 10, got 0"},
        {{"--autoplay", "--mode", "challenge", "--level", "6"}, "--level: challenge levels are 1 to 5, got 6"},
        {{"--autoplay", "--mode", "city", "--level", "two"}, "--level"},
        {{"--autoplay", "--mode", "city"}, "--autoplay: give --mode"},
        {{"--autoplay", "--level", "2"}, "--autoplay: give --mode"},
        {{"--mode", "city", "--level", "2"}, "go with --autoplay"},
        {{"--narrate"}, "go with --autoplay"},
        {{"--autoplay", "--mode", "city", "--level", "2", "--scene", "MainMenu"}, "drop --scene"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        std::string error;
        EXPECT_EQ(ParseArgs(c.args, options, error), 2) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLineAutoplay, UnderAScriptDrivesTheScriptsLevelsAndTakesNoLevelOfItsOwn) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "citycab_autoplay_cli.script";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Parse is given its path.
    std::ofstream(script) << "scene MainMenu\n";
    RunOptions options;
    std::string error;
    EXPECT_EQ(ParseArgs({"--headless", "--autoplay", "--script", script.string()}, options, error), -1) << error;
    EXPECT_TRUE(options.autoplay);
    EXPECT_FALSE(options.AutoplayLevel());
    RunOptions withLevel;
    // The script already says what is played, so a mode beside it is refused rather than ignored.
    EXPECT_EQ(ParseArgs({"--autoplay", "--script", script.string(), "--mode", "city", "--level", "1"}, withLevel, error),
              2);
    EXPECT_NE(error.find("drop --mode"), std::string::npos) << error;
    std::filesystem::remove(script);
}

}  // namespace
