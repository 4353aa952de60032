/*
 * Gives a test its own engine running on two temporary folders, one for data and one for assets.
 * SetUp makes the folders and starts the engine, the scene helpers put a scene in place, and the
 * Run helpers advance it frame by frame on the calling thread. TearDown undoes this in reverse.
 */
#include "support/EngineTest.h"

#include <fstream>
#include <random>

#include "app/AllComponents.h"
#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace support {

namespace {
std::filesystem::path FreshFolder(const char* what) {
    // Static, so the generator is seeded once and further calls draw new numbers; the random
    // suffix keeps folders of parallel runs apart.
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() /
               ("citycab-" + std::string(what) + "-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

engine::DeviceInfo EngineTest::DefaultDevice() {
    engine::DeviceInfo device;
    device.systemMemoryMB = 4096;
    return device;
}

void EngineTest::SetUp() {
    app::RegisterAllComponents();
    dataDir_ = FreshFolder("data");
    assetDir_ = FreshFolder("assets");
    std::filesystem::create_directories(assetDir_ / "scenes");
    std::filesystem::create_directories(assetDir_ / "prefabs");
    engine::DebugLog::SetEcho(false);
    engine::DebugLog::ClearCaptured();
    engine::EventTrace::SetEnabled(true);
    engine::EventTrace::Clear();
    StartEngine();
}

void EngineTest::TearDown() {
    // The engine goes first, because it was given the folders removed below.
    engine_.reset();
    engine::EventTrace::SetEnabled(false);
    engine::EventTrace::Clear();
    // With an error code, remove_all reports a failure instead of throwing, so a leftover file
    // does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::remove_all(assetDir_, ec);
}

void EngineTest::StartEngine(engine::DeviceInfo device) {
    // Destroys the old engine before the new one is built; assigning alone would have both alive
    // for a moment. The folders stay, so a restart finds the files already written.
    engine_.reset();
    engine::EngineOptions options;
    options.assetDir = assetDir_;
    options.dataDir = dataDir_;
    options.device = device;
    engine_ = std::make_unique<engine::Engine>(options);
}

engine::Scene& EngineTest::NewScene(const std::string& name) {
    engine_->Scenes().Adopt(std::make_unique<engine::Scene>(name));
    return Current();
}

void EngineTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    auto path = assetDir_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

engine::Scene& EngineTest::LoadScene(const std::string& name, const std::string& json) {
    WriteAsset("scenes/" + name + ".scene.json", json);
    std::string error;
    // Not fatal: after a failed load the test goes on with whatever scene is current.
    EXPECT_TRUE(engine_->Scenes().LoadNow(name, error)) << error;
    return Current();
}

engine::Scene& EngineTest::LoadRealScene(const std::string& name) {
    std::filesystem::path real = CITYCAB_ASSET_DIR;
    // Files of the same name that the test wrote earlier are overwritten.
    std::filesystem::copy(real, assetDir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::string error;
    EXPECT_TRUE(engine_->Scenes().LoadNow(name, error)) << error;
    return Current();
}

void EngineTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

// Follows the game clock rather than a frame count; the epsilon keeps rounding from adding one
// more frame at the end.
void EngineTest::RunGameSeconds(double seconds) {
    double end = engine::Time::Now() + seconds;
    // Ends the loop after ten million frames if game time does not advance.
    int guard = 0;
    while (engine::Time::Now() + engine::Time::kEpsilon < end && guard++ < 10'000'000) engine_->RunFrame();
}

}  // namespace support
