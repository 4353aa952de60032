#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/DeviceInfo.h"

namespace engine {

class PrefsStore;
class SceneManager;
class Scene;

struct EngineOptions {
    std::filesystem::path assetDir = CITYCAB_ASSET_DIR;
    std::filesystem::path dataDir;          // settings store and analytics; empty: memory only
    DeviceInfo device = DeviceInfo::Detect();
    bool headless = true;
    double frameTime = 1.0 / 60.0;          // headless frames count this much real time each
};

// The running engine: clocks, the settings store, the scenes, device facts. One exists at a
// time and is reachable through Engine::Current() for the free accessors below.
//
// A frame: start pending components, run the fixed steps the accumulated game time calls for
// (physics at the fixed step), Update, routines, LateUpdate, deferred destroys, scene switch.
class Engine {
public:
    static constexpr double kMaxFrameTime = 1.0 / 3.0;  // a stall never runs more than this at once
    static constexpr int kMaxStepsPerFrame = 8;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // One frame of `realDelta` real seconds.
    void RunFrame(double realDelta);
    // One frame of the configured headless frame time.
    void RunFrame() { RunFrame(options_.frameTime); }

    PrefsStore& Prefs() { return *prefs_; }
    SceneManager& Scenes() { return *scenes_; }
    Scene* CurrentScene() const;
    DeviceInfo& Device() { return options_.device; }
    const EngineOptions& Options() const { return options_; }
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    int PhysicsStepsLastFrame() const { return stepsLastFrame_; }
    // How far game time has run into the next physics step, 0..1: the renderer draws bodies
    // this far between their last two physics poses.
    float StepFraction() const;

    // The app leaves the screen: every active component of the scene hears
    // OnApplicationPause(true) and the settings store is flushed, since a phone may end a
    // background app without a word. Sound and the window are the windowed runner's to stop.
    void EnterBackground();
    // Back on screen: OnApplicationPause(false).
    void EnterForeground();
    bool InBackground() const { return inBackground_; }
    // Wall-clock seconds the last frame spent in its fixed steps (FixedUpdate and physics).
    double FixedStepSecondsLastFrame() const { return fixedStepSeconds_; }

private:
    static inline Engine* current_ = nullptr;
    EngineOptions options_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    double accumulator_ = 0;
    int stepsLastFrame_ = 0;
    double fixedStepSeconds_ = 0;
    bool quitRequested_ = false;
    bool inBackground_ = false;
};

// Shorthands for scripts.
PrefsStore& Prefs();
DeviceInfo& Device();
SceneManager& Scenes();

}  // namespace engine
