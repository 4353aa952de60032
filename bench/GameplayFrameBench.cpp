// One headless frame of the city gameplay scene with its physics: starts already run, the level
// open, the player's car standing on the street. This is the steady cost of a frame of play.
#include <benchmark/benchmark.h>

#include <string>

#include "app/AllComponents.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

constexpr int kSettleFrames = 120;  // past the 0.7 s opening, the car resting on the ground

void BM_GamePlayFrame(benchmark::State& state) {
    app::RegisterAllComponents();
    engine::EngineOptions options;
    options.dataDir.clear();  // settings in memory only: nothing on disk is touched
    engine::Engine engine(options);
    std::string error;
    if (!engine.Scenes().LoadNow("GamePlay", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) engine.RunFrame();

    long steps = 0;
    for (auto _ : state) {
        engine.RunFrame();
        steps += engine.PhysicsStepsLastFrame();
    }
    state.counters["physicsStepsPerFrame"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
    engine::DebugLog::ClearCaptured();
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(0.02);
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
