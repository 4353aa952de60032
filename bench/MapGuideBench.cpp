// The minimap's guidance in the city: its steady cost per frame (the destination read off the
// level, the planned route tracked and placed on the map, the pin and the arrow), and the cost of
// one plan across the city's road graph, which it pays at most every half second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/RoadGraph.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/hud/MapGuide.h"

namespace {

constexpr int kSettleFrames = 120;  // past the 0.7 s opening: the map follows the taxi to the pick-up

engine::EngineOptions CityOptions() {
    app::RegisterAllComponents();
    engine::EngineOptions options;
    options.dataDir.clear();
    return options;
}

bool LoadCity(engine::Engine& engine, benchmark::State& state) {
    std::string error;
    if (engine.Scenes().LoadNow("GamePlay", error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_MapGuideFrame(benchmark::State& state) {
    engine::Engine engine(CityOptions());
    if (!LoadCity(engine, state)) return;
    for (int i = 0; i < kSettleFrames; ++i) engine.RunFrame();
    auto* guide = engine.CurrentScene()->FindFirstActive<game::MapGuide>();
    if (!guide || guide->Route().empty()) {
        state.SkipWithError("no route on the map");
        return;
    }
    for (auto _ : state) guide->LateUpdate();
    engine::DebugLog::ClearCaptured();
}
BENCHMARK(BM_MapGuideFrame)->Unit(benchmark::kMicrosecond);

void BM_CityRoutePlan(benchmark::State& state) {
    engine::Engine engine(CityOptions());
    if (!LoadCity(engine, state)) return;
    engine.RunFrame();
    const auto* graph = engine.CurrentScene()->FindFirstActive<game::RoadGraph>();
    if (!graph) {
        state.SkipWithError("no road graph");
        return;
    }
    game::RoutePlanner planner;
    planner.SetGraph(graph->nodes, graph->links, graph->laneOffset);
    std::vector<engine::Vec3> route;
    // Corner to corner: the longest search the city offers.
    const engine::Vec3 from{-380, 0, -370}, to{340, 0, 340};
    for (auto _ : state) {
        planner.Plan(from, {0, 0, 1}, to, route);
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["waypoints"] = static_cast<double>(route.size());
    engine::DebugLog::ClearCaptured();
}
BENCHMARK(BM_CityRoutePlan)->Unit(benchmark::kMicrosecond);

}  // namespace
