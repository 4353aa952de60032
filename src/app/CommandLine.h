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
};

class CommandLine {
public:
    // 0 to run, or the exit status to leave with at once (0 after --help, 2 for a bad argument,
    // whose one-line message is in `error`).
    static std::optional<int> Parse(int argc, char** argv, RunOptions& out, std::string& error);
    static std::filesystem::path DefaultDataDir();
};

}  // namespace app
