#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshBenchFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("citycab-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

// What a frame does when it asks for a setting: a lookup in memory, no I/O, no allocation.
void BM_PrefsReadCached(benchmark::State& state) {
    fs::path dir = FreshBenchFolder("read");
    {
        engine::PrefsStore store(dir / "prefs.db");
        store.SetInt("controls.steering_sensitivity", 3);
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("controls.steering_sensitivity"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsReadCached);

// One durable write: a commit to the log, synced before SetInt returns.
void BM_PrefsWriteOnDisk(benchmark::State& state) {
    fs::path dir = FreshBenchFolder("write");
    {
        engine::PrefsStore store(dir / "prefs.db");
        int value = 0;
        for (auto _ : state) store.SetInt("career.fares_completed", ++value);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWriteOnDisk);

}  // namespace
