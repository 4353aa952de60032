// A routine's wait and resume: the cost the scheduler adds per waiting routine per frame.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

class Ticker : public engine::Component {
    CC_COMPONENT(Ticker)
public:
    engine::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    engine::Routine Sleeper() { co_await engine::WaitForSeconds(1e9); }
    long ticks = 0;
};

struct Fixture {
    engine::Engine engine{engine::EngineOptions{}};
    engine::Scene* scene;
    Ticker* ticker;
    Fixture() {
        engine.Scenes().Adopt(std::make_unique<engine::Scene>("Bench"));
        scene = engine.CurrentScene();
        ticker = scene->CreateObject("T")->AddComponent<Ticker>();
    }
};

// Resume every frame: the awaiter, the ready check and the resume itself.
void BM_RoutineResumeEachFrame(benchmark::State& state) {
    Fixture f;
    f.ticker->StartRoutine(f.ticker->EveryFrame());
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0 / 60, 1.0);
        f.scene->RunRoutines();
    }
    benchmark::DoNotOptimize(f.ticker->ticks);
}
BENCHMARK(BM_RoutineResumeEachFrame);

// A waiting routine that is not due: only the check.
void BM_RoutineWaitCheck(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < state.range(0); ++i) f.ticker->StartRoutine(f.ticker->Sleeper());
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0 / 60, 1.0);
        f.scene->RunRoutines();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineWaitCheck)->Arg(1)->Arg(64);

}  // namespace
