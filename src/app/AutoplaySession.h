#pragma once
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
class AutoDriver;
}

namespace app {

class AutoplayWatch;

// The built-in driver's runs. One level: saves the mode and level as the level selection would,
// loads the gameplay scene, lets the driver play it headless until the complete or the fail
// dialog shows (or 20 minutes of game time pass: lost, stuck) and prints one summary line:
//   autoplay: city level 3: won, time left 27.4 s of 90.0 s, coins 100 -> 200
// Under a scenario script the driver plays each gameplay scene the script loads, silently.
class AutoplaySession {
public:
    static constexpr double kGameSecondsCap = 20 * 60;
    static constexpr double kSettleRealSeconds = 8;  // after a win, for rewards still on their way
    static constexpr const char* kDriverObject = "Autoplay";

    // The exit status: 0 won, 1 lost.
    static int PlayLevel(engine::Engine& engine, const RunOptions& options);
    // The same level in the game's window, to watch (or time with --bench-frames); no summary.
    static int ShowLevel(engine::Engine& engine, const RunOptions& options);
    // From now on every gameplay scene the engine starts gets the driver.
    static void DriveEveryLevel(engine::Engine& engine);
    // Adds the driver to `scene` when it is a gameplay scene (it has a level controller).
    static game::AutoDriver* Attach(engine::Scene& scene);

    // The summary line, without its newline.
    static std::string Summary(const RunOptions& options, const AutoplayWatch* watch, int coinsBefore, int coinsAfter);

private:
    static void SaveChoice(engine::Engine& engine, const RunOptions& options);
    static int Coins(engine::Engine& engine);
    static void Settle(engine::Engine& engine);
    static bool LoadLevelScene(engine::Engine& engine, const RunOptions& options);
};

}  // namespace app
