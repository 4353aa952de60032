#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AllComponents.h"
#include "app/AutoplaySession.h"
#include "app/DataFolderLock.h"
#include "app/ScenarioRunner.h"
#include "app/WindowedRunner.h"
#include "engine/app/Engine.h"
#include "engine/app/WebPage.h"
#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/GameSettings.h"
#include "platform/native/NativeUtility.h"
#include "platform/rewards/DailyRewardClock.h"

namespace app {

namespace {

int Refuse(const std::string& message) {
    std::fprintf(stderr, "citycab: error: %s\n", engine::DebugLog::Escape(message).c_str());
    return 2;
}

engine::EngineOptions EngineOptionsFor(const RunOptions& o) {
    engine::EngineOptions e;
    e.assetDir = o.assetDir;
    e.dataDir = o.dataDir;
    e.headless = !o.Windowed();
    if (o.deviceMemoryMB) e.device.systemMemoryMB = *o.deviceMemoryMB;
    if (o.screenWidth) e.device.screenWidth = *o.screenWidth;
    if (o.screenHeight) e.device.screenHeight = *o.screenHeight;
    if (o.dpi) e.device.dpi = *o.dpi;
    return e;
}

// Frames until the game time limit, a quit request, or for ever.
void RunLoop(engine::Engine& engine, const RunOptions& o) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine.Options().frameTime);
    auto next = Clock::now();
    while (!engine.QuitRequested()) {
        if (o.seconds && engine::Time::Now() + engine::Time::kEpsilon >= *o.seconds) break;
        engine.RunFrame();
        if (o.realtime) {
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
}

// The log line names the file and the reason; the player gets one plain sentence on screen.
void ShowStoreTrouble(engine::PrefsStore& prefs) {
    auto notice = [](const std::string&) {
        platform::NativeUtility::ShowToast("Progress cannot be saved right now; it is kept and saved when it can be");
    };
    if (!prefs.Trouble().empty()) notice(prefs.Trouble());
    prefs.SetTroubleListener(notice);
}

}  // namespace

int GameRunner::Run(const RunOptions& o) {
    engine::DebugLog::SetEcho(o.log);
    engine::EventTrace::SetEcho(o.trace);
    engine::EventTrace::SetEnabled(o.trace || !o.script.empty());
    // Links open in a browser only from a visible window; tests and scripts just record them.
    engine::WebPage::SetHeadless(!o.Windowed() || o.offscreen || !o.screenshot.empty() || o.benchFrames);

    std::vector<ScenarioCommand> commands;
    std::string error;
    if (!o.script.empty() && !ScenarioScript::Load(o.script, commands, error)) return Refuse(error);

    DataFolderLock folderLock;
    if (!folderLock.Acquire(o.dataDir, error)) return Refuse(error);

    if (o.today) platform::DailyRewardClock::SetToday(*o.today);
    RegisterAllComponents();
    engine::Engine engine(EngineOptionsFor(o));
    ShowStoreTrouble(engine.Prefs());
    if (o.AutoplayLevel() && !o.Windowed()) return AutoplaySession::PlayLevel(engine, o);
    if (o.AutoplayLevel()) return AutoplaySession::ShowLevel(engine, o);
    // The built-in driver drives as tuned, whatever the player has set.
    if (o.autoplay) AutoplaySession::DriveEveryLevel(engine);
    else game::GameSettings::ApplyAll();
    // A script with --offscreen runs in a hidden window, so it can take screenshots. The window
    // loads the first scene once its sound device is open.
    if (!o.script.empty() && o.offscreen && !o.headless) return WindowedRunner::RunScript(engine, o, commands);
    if (o.Windowed()) return WindowedRunner::Run(engine, o);
    if (o.LoadsFirstScene() && !engine.Scenes().LoadNow(o.scene, error)) return Refuse(error);
    if (!o.script.empty()) {
        ScenarioRunner runner(engine);
        if (runner.Run(commands) == ScenarioRunner::Result::Failed) {
            std::fprintf(stderr, "%s\n", engine::DebugLog::Escape(runner.Failure()).c_str());
            return 1;
        }
        std::printf("scenario passed: %zu commands\n", commands.size());
        return 0;
    }
    RunLoop(engine, o);
    return 0;
}

}  // namespace app
