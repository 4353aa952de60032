/*
 * Parses the command line, then lets the game runner's result become the exit code.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/log/DebugLog.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    std::string error;
    // Any returned code ends the program, even 0, which prints nothing.
    if (auto exitNow = app::CommandLine::Parse(argc, argv, options, error)) {
        if (*exitNow != 0) std::fprintf(stderr, "citycab: error: %s\n", engine::DebugLog::Escape(error).c_str());
        return *exitNow;
    }
    return app::GameRunner::Run(options);
}
