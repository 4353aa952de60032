#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the `citycab` command line asked for.
struct RunOptions {
    bool headless = false;
    bool realtime = false;
    bool log = false;
    bool trace = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    std::string scene = "MainMenu";
    bool sceneGiven = false;
    std::optional<double> seconds;
    std::optional<int> deviceMemoryMB;
    std::optional<int> screenWidth, screenHeight;
    std::optional<float> dpi;
    std::filesystem::path script;
    bool gles = false;                    // OpenGL ES 3.0 instead of desktop GL 3.3 core
    std::filesystem::path screenshot;     // PNG written when --seconds have passed
    std::optional<int> benchFrames;       // frames to time, then print the figures and exit
    bool noShadows = false;               // the light's shadows off, whatever the scene says
    float renderScale = 1;                // the share of the screen's pixels the scene is drawn at
    bool offscreen = false;               // no visible window even with a display
    std::filesystem::path audioCapture;   // WAV file of the sound mixed in the window
    // The built-in driver: with a script it plays every gameplay scene the script loads;
    // without, it plays one level (autoplayMode 0 city, 1 challenge) and prints the outcome.
    bool autoplay = false;
    int autoplayMode = 0;
    int autoplayLevel = 0;
    bool narrate = false;                 // the mission as it happens, one line each
    std::optional<int> today;             // the daily rewards' date, days since 1970-01-01

    // The one-level run of the built-in driver, as opposed to the driver under a script.
    bool AutoplayLevel() const { return autoplay && script.empty(); }
    // The runner loads --scene (or the main menu) itself; a script without --scene loads its own,
    // and a driven level without a window its gameplay scene (in a window, `scene` names it).
    bool LoadsFirstScene() const { return (!AutoplayLevel() || Windowed()) && (script.empty() || sceneGiven); }
    // A window is opened unless --headless, and never for a scenario script or a driven level.
    bool Windowed() const { return !headless && script.empty(); }
};

class CommandLine {
public:
    // 0 to run, or the exit status to leave with at once (0 after --help, 2 for a bad argument,
    // whose one-line message is in `error`).
    static std::optional<int> Parse(int argc, char** argv, RunOptions& out, std::string& error);
    static std::filesystem::path DefaultDataDir();

private:
    static bool CheckAutoplay(const std::string& mode, bool modeGiven, bool levelGiven, RunOptions& out,
                              std::string& error);
};

}  // namespace app
