#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ModelLoader.h"

namespace {

// Reading every committed model file: what the first frames of a level pay, headless too, as
// its cars, people and buildings start.
void BM_LoadEveryModel(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CITYCAB_ASSET_DIR) / "models"))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    for (auto _ : state) {
        for (const auto& file : files) {
            engine::Model model;
            std::string error;
            if (!engine::ModelLoader::Load(file, model, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(model.radius);
        }
    }
}
BENCHMARK(BM_LoadEveryModel)->Unit(benchmark::kMicrosecond);

}  // namespace
