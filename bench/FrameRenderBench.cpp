// Whole windowed frames of a test city at 1280 x 720 on the software renderer (llvmpipe), with
// no display: SDL's offscreen driver. A frame is the engine's step (ten cars on Bullet), the
// scene drawn (a few hundred buildings, the street grid, the cars), the HUD drawn through
// ImGui's draw lists, and glFinish, so that llvmpipe's threads are timed too. Shadows on and
// off. The counters give the frame-time percentiles, the physics cost and what was drawn.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "app/FrameBenchReport.h"  // the percentile rule --bench-frames uses
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/GlApi.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace {

// Both sizes go to the engine's device options, the window and each Render call, so these must
// stay in step.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// 9 blocks of 36 m make a city 324 m on a side, with 9 * 9 * 4 = 324 buildings.
constexpr int kBlocks = 9;          // 9 x 9 city blocks
constexpr int kBuildingsPerBlock = 4;
constexpr float kBlock = 36;        // metres from one street to the next
constexpr int kCars = 10;

// Placed at h / 2 so that a box scaled to height h stands on y = 0. The index only varies the
// shade, from 0.45 to 0.80 in eight steps. Doubled braces come out of fmt as single ones.
std::string Building(int i, float x, float z, float w, float h, float d) {
    const float shade = 0.45f + 0.05f * static_cast<float>(i % 8);
    return fmt::format(R"({{"name": "Building{}", "position": [{}, {}, {}], "scale": [{}, {}, {}], "components": [
        {{"type": "MeshRenderer", "mesh": "box", "color": [{}, {}, {}]}}]}})",
                       i, x, h / 2, z, w, h, d, shade, shade * 0.9f, shade * 0.8f);
}

// One rigid body and one collider carry six meshes, which have no colliders of their own. From y
// 0.9 the 1.2 m high collider starts 0.3 m above the ground and drops during the untimed frames.
// The constant force of 2500 on 1200 kg is about 2.1 m/s² before friction, so the cars go on being
// pushed.
std::string Car(int i, float x, float z) {
    return fmt::format(R"({{"name": "Car{}", "position": [{}, 0.9, {}], "components": [
        {{"type": "Rigidbody", "mass": 1200}}, {{"type": "BoxCollider", "size": [1.8, 1.2, 4]}},
        {{"type": "ConstantForce", "force": [0, 0, 2500]}}],
      "children": [
        {{"name": "Body", "scale": [1.8, 0.9, 4], "components": [{{"type": "MeshRenderer", "mesh": "box", "color": [0.95, 0.75, 0.1]}}]}},
        {{"name": "Cabin", "position": [0, 0.7, -0.3], "scale": [1.6, 0.6, 2], "components": [{{"type": "MeshRenderer", "mesh": "box", "color": [0.2, 0.25, 0.3]}}]}},
        {{"name": "W0", "position": [0.9, -0.45, 1.3], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "components": [{{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.08]}}]}},
        {{"name": "W1", "position": [-0.9, -0.45, 1.3], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "components": [{{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.08]}}]}},
        {{"name": "W2", "position": [0.9, -0.45, -1.3], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "components": [{{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.08]}}]}},
        {{"name": "W3", "position": [-0.9, -0.45, -1.3], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "components": [{{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.08, 0.08, 0.08]}}]}}]}})",
                       i, x, z);
}

// The city: streets every kBlock metres, four buildings of varied height in each block, ten
// cars on the avenues, a follow-height camera, the sun and a HUD of texts and gauges.
std::string CityScene(bool shadows) {
    std::vector<std::string> objects;
    // 9 * 36 / 2 = 162: the city runs from -162 to 162 in both x and z.
    const float half = kBlocks * kBlock / 2;
    // The camera stands at z = -152, just inside the near edge. The far corners are about 355 m
    // away, so a far clip of 400 cuts off no building.
    objects.push_back(fmt::format(R"({{"name": "Camera", "tag": "MainCamera", "position": [2, 4, {}], "rotation": [8, 20, 0],
        "components": [{{"type": "Camera", "fieldOfView": 60, "farClip": 400, "clearColor": [0.55, 0.7, 0.9]}}]}})",
                                  -half + 10));
    // This number is the only difference between the two scenes. It is passed as 1 or 0 because
    // fmt would print a bool as a word.
    objects.push_back(fmt::format(R"({{"name": "Sun", "rotation": [50, 30, 0], "components": [{{"type": "Light", "shadows": {}}}]}})",
                                  shadows ? 1 : 0));
    // A slab 1 m thick centred at -0.5 has its top at y = 0, and it reaches 50 m past the city on
    // each side. It holds the only collider besides the cars', as buildings and streets are only
    // drawn.
    objects.push_back(fmt::format(R"({{"name": "Ground", "position": [0, -0.5, 0], "scale": [{}, 1, {}], "components": [
        {{"type": "MeshRenderer", "mesh": "box", "color": [0.35, 0.5, 0.3], "castShadows": false}}, {{"type": "BoxCollider"}}]}})",
                                  2 * half + 100, 2 * half + 100));
    // The bound is inclusive: 9 blocks need 10 streets each way, from -162 to 162, to be closed on
    // both sides.
    for (int s = 0; s <= kBlocks; ++s) {
        float at = -half + s * kBlock;
        // Raised 0.01 above the ground's top, so the two surfaces do not fight for the same depth.
        objects.push_back(fmt::format(R"({{"name": "StreetX{}", "position": [0, 0.01, {}], "scale": [{}, 1, 8], "components": [
            {{"type": "MeshRenderer", "mesh": "plane", "color": [0.25, 0.25, 0.27], "castShadows": false}}]}})",
                                      s, at, 2 * half));
        objects.push_back(fmt::format(R"({{"name": "StreetZ{}", "position": [{}, 0.01, 0], "scale": [8, 1, {}], "components": [
            {{"type": "MeshRenderer", "mesh": "plane", "color": [0.25, 0.25, 0.27], "castShadows": false}}]}})",
                                      s, at, 2 * half));
    }
    int n = 0;
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz)
            for (int k = 0; k < kBuildingsPerBlock; ++k) {
                // k % 2 picks the side in x and k / 2 the side in z, so k = 0 to 3 fills the four
                // quarters. In the first block the centre is -162 + 18 = -144, giving -151.5 or
                // -136.5. With 12 m footprints that leaves 3 m between neighbours and 4.5 m to the
                // street's centre line.
                float cx = -half + (bx + 0.5f) * kBlock + (k % 2 ? 7.5f : -7.5f);
                float cz = -half + (bz + 0.5f) * kBlock + (k / 2 ? 7.5f : -7.5f);
                // Heights run from 8 to 48 in steps of 5, worked out and not random, so each run
                // draws the same city. For bx 1, bz 2, k 3: 48 % 9 = 3, so 8 + 15 = 23.
                float h = 8 + static_cast<float>((bx * 7 + bz * 13 + k * 5) % 9) * 5;
                objects.push_back(Building(n++, cx, cz, 12, h, 12));
            }
    // Two rows of five, each car 2 m beside a street's centre line. Car 7 has column 2 and row 1,
    // so x = -162 + 72 + 2 = -88 and z = -142 + 12 = -130.
    for (int c = 0; c < kCars; ++c) objects.push_back(Car(c, -half + (c % 5) * kBlock + 2, -half + 20 + (c / 5) * 12));
    // Not a format string, so braces are single here. Texts and fill amounts are constants.
    objects.push_back(R"({"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Timer", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
          "anchoredPosition": [0, -10], "sizeDelta": [220, 60]}, {"type": "Image", "color": [0, 0, 0], "alpha": 0.5},
          {"type": "Text", "text": "01:23", "fontSize": 40, "color": [1, 1, 1], "alignment": 4}]},
        {"name": "Coins", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [10, -10], "sizeDelta": [200, 50]}, {"type": "Text", "text": "Coins 1250", "fontSize": 30, "color": [1, 0.85, 0.2]}]},
        {"name": "Fuel", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "anchoredPosition": [-10, -10], "sizeDelta": [240, 30]}, {"type": "Image", "color": [0.2, 0.9, 0.3], "imageType": 1, "fillAmount": 0.7}]},
        {"name": "Gas", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-20, 20], "sizeDelta": [120, 160]}, {"type": "Image", "color": [0.3, 0.3, 0.3], "alpha": 0.6}, {"type": "Button"}]}]})");
    std::string json = R"({"name": "BenchCity", "objects": [)";
    // The comma goes before each object but the first, since JSON allows none after the last.
    for (size_t i = 0; i < objects.size(); ++i) json += (i ? ",\n" : "") + objects[i];
    return json + "]}";
}

void BM_CityFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    // Must come before the scene is loaded, which looks its component types up by name.
    app::RegisterAllComponents();
    auto assets = std::filesystem::temp_directory_path() / "citycab-bench-city";
    std::filesystem::create_directories(assets / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadNow reads it. Each run overwrites the scene of the one before.
    std::ofstream(assets / "scenes" / "BenchCity.scene.json") << CityScene(shadows);

    engine::EngineOptions options;
    options.assetDir = assets;
    options.dataDir.clear();
    options.headless = false;
    options.device.screenWidth = kWidth;
    options.device.screenHeight = kHeight;
    engine::Engine engine(options);
    engine::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.offscreen = true;
    // With vsync on, a frame could wait for the refresh and the times would show that wait.
    wo.vsync = false;
    std::string error;
    auto window = engine::Window::Open(wo, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // Destruction runs backwards: uiRenderer goes before the ui whose context it was given,
        // and all three go before the window that holds the GL context.
        engine::SceneRenderer renderer;
        engine::UiSystem ui(assets);
        engine::DrawListRenderer uiRenderer;
        // Only LoadNow is given the error string here, so an empty one afterwards means that a
        // renderer failed.
        if (!renderer.Initialize() || !uiRenderer.Initialize(ui.Context()) || !engine.Scenes().LoadNow("BenchCity", error)) {
            state.SkipWithError(error.empty() ? "renderer did not start" : error.c_str());
            return;
        }
        // The order matters: the step moves the bodies, the scene shows them, and the HUD is drawn
        // over it. The scene pointer is good because LoadNow has succeeded.
        auto frame = [&] {
            engine.RunFrame();
            renderer.Render(*engine.CurrentScene(), kWidth, kHeight, engine.StepFraction());
            uiRenderer.Render(ui.Draw(engine.CurrentScene(), kWidth, kHeight, 1.0f / 60), kWidth, kHeight);
            engine::Gl().Finish();
        };
        for (int i = 0; i < 10; ++i) frame();  // meshes uploaded, bodies settled

        // The library reports a mean, so percentiles need each frame's time kept. Reserving first
        // keeps reallocation out of the timed loop.
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<size_t>(state.max_iterations));
        double physicsMs = 0;
        long steps = 0;
        for (auto _ : state) {
            auto began = std::chrono::steady_clock::now();
            frame();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            frameMs.push_back(ms);
            // Summed apart from the step count, because a frame may run no step or several: at 60
            // frames a second and steps of 0.02 s, six frames hold five steps.
            physicsMs += engine.FixedStepSecondsLastFrame() * 1000;
            steps += engine.PhysicsStepsLastFrame();
        }
        const auto& stats = renderer.Stats();
        state.counters["p50_ms"] = app::FrameBenchReport::Percentile(frameMs, 0.5);
        state.counters["p99_ms"] = app::FrameBenchReport::Percentile(frameMs, 0.99);
        // On an empty vector max_element returns end(), which must not be dereferenced.
        state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
        state.counters["physics_ms_per_step"] = steps ? physicsMs / steps : 0;
        state.counters["drawCalls"] = stats.drawCalls + uiRenderer.DrawCallsLastFrame();
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["shadowCasters"] = stats.shadowCasters;
        const char* threads = std::getenv("LP_NUM_THREADS");
        // Reports the setting, not a measured thread count. When the variable is unset or empty it
        // is the CPU count capped at 16: 4 CPUs give 4, 32 give 16.
        state.counters["lpThreads"] = threads && *threads ? std::atoi(threads) : std::min(SDL_GetCPUCount(), 16);
        state.SetLabel(std::string(shadows ? "shadows on, " : "shadows off, ") + window->Describe());
    }
    // Time's settings are static and outlive the engine, so they are put back for the benchmarks
    // that follow in this process.
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(0.02f);
}
// A fixed 300 frames gives both runs the same sample size, and p99 then rests on about the three
// slowest. Real time is used because CPU time counts the main thread only, while llvmpipe draws on
// others.
BENCHMARK(BM_CityFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
