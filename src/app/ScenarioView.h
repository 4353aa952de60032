#pragma once
#include <filesystem>
#include <string>

namespace engine {
class AudioSource;
}

namespace app {

// What a scenario script sees of the screen when it runs in a window: the `screenshot` command
// draws the current frame and writes it to a PNG file; `background` and `foreground` stop and
// resume what the window plays; `lose-context` takes the GL context away and gives a new one,
// as a phone may while the app is away. Headless runs have no view.
class ScenarioView {
public:
    virtual ~ScenarioView() = default;
    virtual bool Screenshot(const std::filesystem::path& file, std::string& why) = 0;
    // After each frame the script runs: what the window does besides drawing (sound).
    virtual void FrameRan() {}
    virtual void Background(bool entering) = 0;
    virtual bool LoseContext(std::string& why) = 0;
    // Whether the sound device plays the source (a source may play in name only when it started
    // before the device opened).
    virtual bool Heard(const engine::AudioSource& source) const = 0;
};

}  // namespace app
