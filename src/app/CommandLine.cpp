/*
 * Turns the program's arguments into a filled RunOptions, or into an exit status with a message.
 * Parse() works in stages: CLI11 checks each option by itself, then the texts that need more
 * parsing (screen size, date) are converted, and last come the rules between options. Those last
 * checks read fields of `out` that earlier steps have filled, so the copying into `out` has to
 * stay ahead of them. CheckAutoplay() closes the sequence, as it depends on the script path and on
 * whether a scene was named.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <iostream>
#include <regex>

#include "app/ScenarioScript.h"
#include "game/core/SavedProgress.h"

namespace app {

namespace {

// A CLI11 validator reports success by returning an empty string and failure by returning the
// message. Text such as "nan" or "inf" can convert to a double, so conversion alone is not enough
// and isfinite has to follow.
const CLI::Validator Finite(
    [](std::string& text) {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return "expected a finite number, got " + text;
        return std::string();
    },
    "FINITE");

}  // namespace

// Falls from XDG_DATA_HOME to HOME to the current folder. A variable set to nothing counts as
// unset; otherwise the path would come out relative, as just "citycab".
std::filesystem::path CommandLine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "citycab";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "citycab";
    return std::filesystem::current_path() / "citycab-data";
}

std::optional<int> CommandLine::Parse(int argc, char** argv, RunOptions& out, std::string& error) {
    CLI::App cli{"CityCab: drive the taxi, pick up the customer, beat the clock."};
    std::string dataDir, assetDir, script, screen;
    // Options whose RunOptions field is optional or needs conversion land in locals first; the
    // rest are bound to `out` directly, so their defaults are the ones in RunOptions.
    double seconds = 0;
    int memory = 0;
    float dpi = 0;
    cli.add_flag("--headless", out.headless, "No window and no sound device; frames of 1/60 s, as fast as possible");
    cli.add_flag("--realtime", out.realtime, "Pace headless frames to the wall clock");
    cli.add_flag("--log", out.log, "Print the debug log");
    cli.add_flag("--trace", out.trace, "Print every event raise as: event Hub.Event args...");
    cli.add_option("--data-dir", dataDir, "Folder of the settings store and analytics file");
    cli.add_option("--assets", assetDir, "Asset folder (scenes, prefabs, sounds)");
    // default_str only sets the default shown in the help text; the working default is the initial
    // value of RunOptions::scene, and the two must be kept equal.
    auto* sceneOpt = cli.add_option("--scene", out.scene, "Scene to start in")->default_str("MainMenu");
    // NaN passes every comparison a range check makes, so finiteness is checked first.
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after this many seconds of game time")
                           ->check(Finite)
                           ->check(CLI::NonNegativeNumber);
    auto* memoryOpt = cli.add_option("--device-memory", memory, "Device memory in MB")->check(CLI::PositiveNumber);
    auto* screenOpt = cli.add_option("--screen", screen, "Screen size in pixels, WxH");
    auto* dpiOpt =
        cli.add_option("--dpi", dpi, "Screen density in dots per inch")->check(Finite)->check(CLI::PositiveNumber);
    cli.add_option("--script", script, "Play a scenario script and exit 0 when every expectation held");
    std::string screenshot;
    int benchFrames = 0;
    cli.add_flag("--gles", out.gles, "Use an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core");
    cli.add_flag("--offscreen", out.offscreen, "Render without a visible window (SDL's offscreen driver)");
    cli.add_flag("--no-shadows", out.noShadows, "Switch the light's shadows off");
    auto* captureOpt = cli.add_option("--audio-capture", out.audioCapture,
                                      "Record the sound mixed in the window to this WAV file, at the game's pace");
    cli.add_option("--render-scale", out.renderScale, "Draw the scene at this share of the screen's width and height")
        ->check(CLI::Range(0.25f, 1.0f));
    auto* shotOpt = cli.add_option("--screenshot", screenshot, "Write the screen to this PNG file after --seconds");
    auto* benchOpt = cli.add_option("--bench-frames", benchFrames, "Time this many frames and print the figures")
                         ->check(CLI::PositiveNumber);
    std::string today;
    auto* todayOpt = cli.add_option("--today", today, "The date the daily rewards see, YYYY-MM-DD");
    std::string mode;
    cli.add_flag("--autoplay", out.autoplay,
                 "The built-in driver plays: the level of --mode and --level, or each level a --script loads");
    auto* modeOpt = cli.add_option("--mode", mode, "With --autoplay: city or challenge");
    auto* levelOpt = cli.add_option("--level", out.autoplayLevel, "With --autoplay: the level number");
    cli.add_flag("--narrate", out.narrate, "With --autoplay: print the mission as it happens");
    try {
        // CLI11 signals --help by an exception derived from ParseError, so its handler must stand
        // first, or asking for help would leave with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return 2;
    }
    if (!screen.empty()) {
        std::smatch m;
        // At most five digits a side keeps stoi within int range, and the zero tests refuse sizes
        // such as 0x720. regex_match covers the whole text, so "1280x720px" fails too.
        if (!std::regex_match(screen, m, std::regex(R"((\d{1,5})x(\d{1,5}))")) || std::stoi(m[1]) == 0 ||
            std::stoi(m[2]) == 0) {
            error = "--screen: expected WxH in pixels, e.g. 1280x720, got \"" + screen + "\"";
            return 2;
        }
        out.screenWidth = std::stoi(m[1]);
        out.screenHeight = std::stoi(m[2]);
    }
    (void)screenOpt;
    if (todayOpt->count()) {
        out.today = ScenarioScript::ParseDay(today);
        if (!out.today) {
            error = "--today: expected a date YYYY-MM-DD, got \"" + today + "\"";
            return 2;
        }
    }
    out.sceneGiven = sceneOpt->count() > 0;
    // count() tells an option that was given from one left at its local's initial value: --seconds
    // 0 stores 0, while no --seconds leaves the field empty.
    if (secondsOpt->count()) out.seconds = seconds;
    if (memoryOpt->count()) out.deviceMemoryMB = memory;
    if (dpiOpt->count()) out.dpi = dpi;
    out.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    out.assetDir = assetDir.empty() ? std::filesystem::path(CITYCAB_ASSET_DIR) : std::filesystem::path(assetDir);
    out.script = script;
    out.screenshot = screenshot;
    if (benchOpt->count()) out.benchFrames = benchFrames;
    if ((shotOpt->count() || benchOpt->count()) && out.headless) {
        error = std::string(shotOpt->count() ? "--screenshot" : "--bench-frames") + " needs a window: drop --headless";
        return 2;
    }
    // Windowed() reads out.script, so this test works only after the script path has been stored
    // above.
    if (captureOpt->count() && !out.Windowed()) {
        error = "--audio-capture needs a window: drop --headless and --script";
        return 2;
    }
    if (shotOpt->count() && !secondsOpt->count()) {
        error = "--screenshot: give --seconds S, the game time to take it at";
        return 2;
    }
    if (!out.script.empty()) {
        std::error_code why;
        // With an error_code the query reports trouble instead of throwing, so a bad path ends in
        // a message and status 2. A folder is refused as well, since it is not a regular file.
        bool isFile = std::filesystem::is_regular_file(out.script, why);
        if (!isFile) {
            error = "--script: " + (why ? why.message() + ": " : std::string("no such file ")) + out.script.string();
            return 2;
        }
    }
    if (!CheckAutoplay(mode, modeOpt->count() > 0, levelOpt->count() > 0, out, error)) return 2;
    // An empty result means the options hold and the program may go on; a status, even 0, means
    // leave now.
    return std::nullopt;
}

// Sorts the run into three cases: no driver, driver under a script, driver on one level. The first
// two return error.empty(), so `error` must be empty on entry or a valid command line would be
// refused. Only the third fills autoplayMode.
bool CommandLine::CheckAutoplay(const std::string& mode, bool modeGiven, bool levelGiven, RunOptions& out,
                                std::string& error) {
    if (!out.autoplay) {
        if (modeGiven || levelGiven || out.narrate) error = "--mode, --level and --narrate go with --autoplay";
        return error.empty();
    }
    if (!out.script.empty()) {
        if (modeGiven || levelGiven || out.narrate) error = "--autoplay with --script plays the levels the script loads: "
                                                            "drop --mode, --level and --narrate";
        return error.empty();
    }
    if (!modeGiven || !levelGiven) {
        error = "--autoplay: give --mode city|challenge and --level N (or a --script to drive through)";
        return false;
    }
    if (out.sceneGiven) {
        error = "--autoplay loads the level's gameplay scene itself: drop --scene";
        return false;
    }
    if (mode != "city" && mode != "challenge") {
        error = "--mode: expected city or challenge, got \"" + mode + "\"";
        return false;
    }
    out.autoplayMode = mode == "city" ? game::SavedProgress::kCityMode : game::SavedProgress::kChallengeMode;
    // The mode has to be settled first because the number of levels depends on it. Levels count
    // from 1, so --level 0 is refused like one past the end.
    const int levels = game::SavedProgress::LevelCount(out.autoplayMode);
    if (out.autoplayLevel < 1 || out.autoplayLevel > levels) {
        error = "--level: " + mode + " levels are 1 to " + std::to_string(levels) + ", got " +
                std::to_string(out.autoplayLevel);
        return false;
    }
    return true;
}

}  // namespace app
