#pragma once
#include <vector>

#include "app/CommandLine.h"
#include "app/ScenarioScript.h"

namespace engine {
class Engine;
}

namespace app {

// The game in a window: SDL window and GL context (a hidden offscreen one when there is no
// display), renderer, UI with the platform overlays, sound and input around the engine's
// frames. Also takes the screenshot of --screenshot and times the frames of --bench-frames.
class WindowedRunner {
public:
    // The process exit status; 2 with one error line when no window or context can be had.
    static int Run(engine::Engine& engine, const RunOptions& options);
    // A scenario script with the window open (offscreen): its `screenshot` commands draw the
    // current frame and write it out. The exit status of a scripted run.
    static int RunScript(engine::Engine& engine, const RunOptions& options, const std::vector<ScenarioCommand>& commands);
};

}  // namespace app
