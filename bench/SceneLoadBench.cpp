#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/AllComponents.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

namespace {

// Building the city scene from its file: parse, objects, components, references. This is what
// the loading screen waits for between the level selection and the level opening.
void BM_LoadGamePlayScene(benchmark::State& state) {
    app::RegisterAllComponents();
    engine::EngineOptions options;
    options.dataDir.clear();  // settings in memory only: nothing on disk is touched
    engine::Engine engine(options);
    const std::filesystem::path assets = engine.Options().assetDir;
    const std::filesystem::path file = assets / "scenes" / "GamePlay.scene.json";

    for (auto _ : state) {
        std::string error;
        std::unique_ptr<engine::Scene> scene = engine::SceneBuilder::Build(file, assets, error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(scene.get());
    }
    engine::DebugLog::ClearCaptured();
}
BENCHMARK(BM_LoadGamePlayScene)->Unit(benchmark::kMicrosecond);

}  // namespace
