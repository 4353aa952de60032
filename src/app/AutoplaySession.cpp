#include "app/AutoplaySession.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AutoplayWatch.h"
#include "app/WindowedRunner.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoDriver.h"
#include "game/core/SavedProgress.h"
#include "game/gameplay/LevelController.h"
#include "game/hud/HudController.h"

namespace app {

namespace {
using game::SavedProgress;

constexpr const char* kCityScene = "GamePlay";
constexpr const char* kStuntScene = "GamePlay_stunt";
}  // namespace

game::AutoDriver* AutoplaySession::Attach(engine::Scene& scene) {
    if (!scene.FindFirstActive<game::LevelController>()) return nullptr;
    engine::GameObject* holder = scene.CreateObject(kDriverObject);
    return holder ? holder->AddComponent<game::AutoDriver>() : nullptr;
}

void AutoplaySession::DriveEveryLevel(engine::Engine& engine) {
    engine.Scenes().onSceneStarted = [](engine::Scene& scene) { Attach(scene); };
}

// As the menus leave it: the first run's defaults when the game has never run, then the mode
// and the level as the level selection saves them, all in one commit.
void AutoplaySession::SaveChoice(engine::Engine& engine, const RunOptions& options) {
    engine::PrefsStore& prefs = engine.Prefs();
    engine::PrefsTransaction choice(prefs);
    if (prefs.GetInt(SavedProgress::kIsFirstTimeUser) == 0) SavedProgress::WriteFirstRunDefaults();
    prefs.SetInt(SavedProgress::kModeSelection, options.autoplayMode);
    const bool city = options.autoplayMode == SavedProgress::kCityMode;
    prefs.SetInt(city ? SavedProgress::kCurrentLevel : SavedProgress::kCurrentLevelChallenge, options.autoplayLevel);
}

int AutoplaySession::Coins(engine::Engine& engine) {
    return engine.Prefs().GetInt(SavedProgress::kMyCoins, game::HudController::kDefaultCoins);
}

// The gameplay scene of the chosen mode; one error line when it cannot be loaded.
bool AutoplaySession::LoadLevelScene(engine::Engine& engine, const RunOptions& options) {
    const bool city = options.autoplayMode == SavedProgress::kCityMode;
    std::string error;
    if (engine.Scenes().LoadNow(city ? kCityScene : kStuntScene, error)) return true;
    std::fprintf(stderr, "citycab: error: %s\n", error.c_str());
    return false;
}

int AutoplaySession::PlayLevel(engine::Engine& engine, const RunOptions& options) {
    SaveChoice(engine, options);
    const int coinsBefore = Coins(engine);
    AutoplayWatch* watch = nullptr;
    engine.Scenes().onSceneStarted = [&watch, &options](engine::Scene& scene) {
        game::AutoDriver* driver = Attach(scene);
        if (!driver) return;
        watch = driver->GetGameObject()->AddComponent<AutoplayWatch>();
        watch->narrate = options.narrate;
        watch->Watch();
        watch->Listen(*driver);
    };
    if (!LoadLevelScene(engine, options)) return 2;
    const double end = engine::Time::Now() + kGameSecondsCap;
    // With --realtime the level plays at the speed it would in the window (the demo, to read along).
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine.Options().frameTime));
    auto next = Clock::now();
    while (engine::Time::Now() < end && !engine.QuitRequested()) {
        engine.RunFrame();
        if (watch && watch->Result() != AutoplayWatch::Outcome::Playing) break;
        if (options.realtime) std::this_thread::sleep_until(next += frame);
    }
    if (watch && watch->Result() == AutoplayWatch::Outcome::Won) Settle(engine);
    engine.Scenes().onSceneStarted = nullptr;
    // For the speed figures: how much game time the run covered (stdout keeps its one line).
    engine::DebugLog::Info("Autoplay: {:.1f} s of game time", engine::Time::Now());
    std::printf("%s\n", Summary(options, watch, coinsBefore, Coins(engine)).c_str());
    return watch && watch->Result() == AutoplayWatch::Outcome::Won ? 0 : 1;
}

// A stunt course won by its last ring shows the complete dialog before the finish line's
// fireworks have paid out, so the run goes on a little while the dialog is up.
void AutoplaySession::Settle(engine::Engine& engine) {
    const double end = engine::Time::RealNow() + kSettleRealSeconds;
    while (engine::Time::RealNow() < end && !engine.QuitRequested()) engine.RunFrame();
}

int AutoplaySession::ShowLevel(engine::Engine& engine, const RunOptions& options) {
    SaveChoice(engine, options);
    DriveEveryLevel(engine);
    // The window loads the level once it has its GL context and its sound device, as for any
    // first scene: the level's batches are merged for drawing and its first sounds are heard.
    RunOptions shown = options;
    shown.scene = options.autoplayMode == SavedProgress::kCityMode ? kCityScene : kStuntScene;
    return WindowedRunner::Run(engine, shown);
}

std::string AutoplaySession::Summary(const RunOptions& options, const AutoplayWatch* watch, int coinsBefore,
                                     int coinsAfter) {
    const bool won = watch && watch->Result() == AutoplayWatch::Outcome::Won;
    const bool lost = watch && watch->Result() == AutoplayWatch::Outcome::Lost;
    const std::string result = won ? "won" : fmt::format("lost ({})", lost ? watch->LostReason() : "stuck");
    const std::string timeLeft = watch && watch->Countdown()
                                     ? fmt::format("{:.1f} s of {:.1f} s", watch->TimeLeft(), *watch->Countdown())
                                     : "-";
    const bool city = options.autoplayMode == SavedProgress::kCityMode;
    return fmt::format("autoplay: {} level {}: {}, time left {}, coins {} -> {}", city ? "city" : "challenge",
                       options.autoplayLevel, result, timeLeft, coinsBefore, coinsAfter);
}

}  // namespace app
