#pragma once
#include "app/CommandLine.h"

namespace app {

// Starts the engine as the command line asks, loads the first scene and runs the frame loop
// (or a scenario script). Returns the process exit status.
class GameRunner {
public:
    static int Run(const RunOptions& options);
};

}  // namespace app
