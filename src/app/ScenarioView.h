#pragma once
#include <filesystem>
#include <string>

namespace app {

// What a scenario script sees of the screen when it runs in a window: the `screenshot` command
// draws the current frame and writes it to a PNG file. Headless runs have no view.
class ScenarioView {
public:
    virtual ~ScenarioView() = default;
    virtual bool Screenshot(const std::filesystem::path& file, std::string& why) = 0;
    // After each frame the script runs: what the window does besides drawing (sound).
    virtual void FrameRan() {}
};

}  // namespace app
