// Raising an event against the plain loop of calls through function pointers it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"

namespace {

class Listener : public engine::Component {
    CC_COMPONENT(Listener)
public:
    void OnValue(int v) { total += v; }
    long total = 0;
};

class Hub : public engine::Component {
    CC_COMPONENT(Hub)
public:
    engine::Event<int> Changed{this, "Hub.Changed"};
};

void BM_EventRaise(benchmark::State& state) {
    auto hub = std::make_shared<Hub>();
    std::vector<std::shared_ptr<Listener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_shared<Listener>());
        hub->Changed.Subscribe<&Listener::OnValue>(listeners.back().get());
    }
    int v = 0;
    for (auto _ : state) {
        hub->Changed.Raise(++v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8);

// The baseline: the same handlers called through a list of plain function pointers.
long g_totals[8];
template <int I>
void PlainHandler(int v) { g_totals[I] += v; }
using Plain = void (*)(int);
const Plain kPlain[8] = {PlainHandler<0>, PlainHandler<1>, PlainHandler<2>, PlainHandler<3>,
                         PlainHandler<4>, PlainHandler<5>, PlainHandler<6>, PlainHandler<7>};

void BM_PlainFunctionPointers(benchmark::State& state) {
    std::vector<Plain> handlers(kPlain, kPlain + state.range(0));
    benchmark::DoNotOptimize(handlers.data());
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (Plain h : handlers) h(v);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFunctionPointers)->Arg(1)->Arg(8);

}  // namespace
