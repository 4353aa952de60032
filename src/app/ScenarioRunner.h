#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "app/ScenarioView.h"

union SDL_Event;

namespace engine {
class Engine;
class SdlInput;
class GameObject;
class Component;
class EventBase;
}  // namespace engine

namespace app {

// Plays a scenario script against the running game: the script drives time, taps buttons,
// calls operations, presses keys and checks what happened. Recorded log lines, events and
// analytics events are those since the start or the last `mark`. Runs headless, or with a view
// of the screen for `screenshot`.
class ScenarioRunner {
public:
    enum class Result { Passed = 0, Failed = 1 };

    explicit ScenarioRunner(engine::Engine& engine, ScenarioView* view = nullptr);
    ~ScenarioRunner();

    Result Run(const std::vector<ScenarioCommand>& commands);
    // "FAILED line N: ..." for the first command that did not hold.
    const std::string& Failure() const { return failure_; }

    static constexpr long kMaxFramesPerWait = 20'000'000;

private:
    bool Execute(const ScenarioCommand& c, std::string& why);
    bool Act(const ScenarioCommand& c, std::string& why);
    bool Expect(const ScenarioCommand& c, std::string& why);
    bool WaitGame(double seconds, std::string& why);
    bool WaitReal(double seconds, std::string& why);
    bool Frames(long count, std::string& why);
    bool WaitFor(const std::string& path, double seconds, std::string& why);
    bool Screenshot(const std::string& file, std::string& why);
    engine::GameObject* FindObject(const std::string& path, std::string& why) const;
    engine::Component* FindComponent(engine::GameObject& object, const std::string& type) const;
    engine::Component* FindField(const std::string& path, const std::string& qualified, std::string& field,
                                 std::string& why) const;
    bool ExpectField(const std::string& path, const std::string& qualified, const std::string& expected,
                     std::string& why) const;
    bool Press(const std::string& path, std::string& why);
    bool Call(const ScenarioCommand& c, std::string& why);
    bool Place(const std::string& path, const std::string& targetPath, std::string& why);
    bool Drag(const ScenarioCommand& c, std::string& why);
    bool CloseInterstitial(std::string& why);
    bool ExpectHeading(const std::string& path, double low, double high, std::string& why) const;
    bool ExpectBanner(const std::string& which, const std::string& state, std::string& why) const;
    bool ExpectEvent(const std::string& name, const std::string* arg) const;
    const engine::EventBase* FindEvent(const engine::GameObject& object, const std::string& name) const;
    bool RaiseEvent(const std::string& name, const std::string* arg, std::string& why);
    bool ExpectAudio(const std::string& path, bool playing, const std::string* clip, std::string& why) const;
    void Mark();
    void RunFrame();
    void Handle(const SDL_Event& event);
    bool PadButton(const std::string& name, bool down, std::string& why);
    bool PadAxis(const std::string& name, float value, std::string& why);

    engine::Engine& engine_;
    ScenarioView* view_;
    std::string failure_;
    std::unique_ptr<engine::SdlInput> sdlInput_;  // made by the first pad or sensor command
};

}  // namespace app
