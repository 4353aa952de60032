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

// The baseline: the same handlers as a hand-written C-style callback list, each entry a function
// pointer and the object it works on, called in a plain loop.
struct PlainHandler {
    void (*fn)(void*, int);
    void* object;
};
void AddTo(void* object, int v) { static_cast<Listener*>(object)->total += v; }

void BM_PlainFunctionPointers(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    std::vector<PlainHandler> handlers;
    for (auto& l : listeners) handlers.push_back({&AddTo, &l});
    benchmark::DoNotOptimize(handlers.data());
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (const PlainHandler& h : handlers) h.fn(h.object, v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front().total);
}
BENCHMARK(BM_PlainFunctionPointers)->Arg(1)->Arg(8);

}  // namespace
