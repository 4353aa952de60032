#include "app/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/FrameBenchReport.h"
#include "app/PlatformOverlays.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchInput.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GlApi.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "citycab: error: %s\n", message.c_str());
    return 2;
}

std::string ThreadsNote() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads && *threads) return std::string("LP_NUM_THREADS=") + threads;
    return "LP_NUM_THREADS unset (llvmpipe takes one thread per core, " + std::to_string(SDL_GetCPUCount()) + " here, up to 16)";
}

// Everything a windowed frame needs beside the engine.
struct Stage {
    std::unique_ptr<engine::Window> window;
    engine::SceneRenderer renderer;
    std::unique_ptr<engine::UiSystem> ui;
    engine::DrawListRenderer uiRenderer;
    engine::AudioMixer audio;
    engine::SdlInput input;
};

bool TakeScreenshot(const engine::Window& window, const std::filesystem::path& file) {
    int w = window.DrawableWidth(), h = window.DrawableHeight();
    if (!engine::PngWriter::Write(file, w, h, engine::FrameCapture::ReadScreen(w, h))) return false;
    engine::DebugLog::Info("Screenshot {} ({}x{})", file.string(), w, h);
    return true;
}

}  // namespace

int WindowedRunner::Run(engine::Engine& engine, const RunOptions& o) {
    engine::WindowOptions wo;
    wo.width = o.screenWidth.value_or(1280);
    wo.height = o.screenHeight.value_or(720);
    wo.gles = o.gles;
    wo.offscreen = o.offscreen || !engine::Window::HasDisplay();
    // Timed runs measure the game, not the display's refresh.
    wo.vsync = !o.benchFrames;
    std::string error;
    Stage stage;
    stage.window = engine::Window::Open(wo, error);
    if (!stage.window) return Refuse(error);
    engine::DebugLog::Info("Window {}x{}{}: {}", wo.width, wo.height, wo.offscreen ? " offscreen" : "",
                           stage.window->Describe());
    if (!stage.renderer.Initialize()) return Refuse("the renderer's shaders did not build (see the log)");
    stage.renderer.SetShadowsAllowed(!o.noShadows);
    stage.ui = std::make_unique<engine::UiSystem>(engine.Options().assetDir);
    if (!stage.uiRenderer.Initialize(stage.ui->Context())) return Refuse("the UI shaders did not build (see the log)");
    stage.audio.Open(wo.offscreen);
    float displayDpi = 0;
    if (!o.dpi && SDL_GetDisplayDPI(0, &displayDpi, nullptr, nullptr) == 0 && displayDpi > 0) engine.Device().dpi = displayDpi;
    PlatformOverlays overlays;

    // Fixed frame times when the result must not depend on the machine's speed.
    const bool fixedFrames = o.benchFrames || !o.screenshot.empty() || wo.offscreen;
    FrameBenchReport bench(o.benchFrames.value_or(0));
    auto last = Clock::now();
    while (!engine.QuitRequested()) {
        engine::Window& window = *stage.window;
        const int w = window.DrawableWidth(), h = window.DrawableHeight();
        auto polled = stage.input.Poll(window.WindowWidth(), window.WindowHeight(), w, h);
        if (polled.quit) break;
        if (polled.enteredBackground) engine.Prefs().Save();
        engine.Device().screenWidth = w;
        engine.Device().screenHeight = h;

        const auto began = Clock::now();
        const double realDelta = fixedFrames ? engine.Options().frameTime : std::chrono::duration<double>(began - last).count();
        last = began;
        stage.ui->HandleTouches(engine.CurrentScene(), w, h, engine.Device().dpi, engine::TouchInput::All());
        engine.RunFrame(realDelta);
        engine::Scene* scene = engine.CurrentScene();
        if (scene) stage.renderer.Render(*scene, w, h, engine.StepFraction());
        stage.uiRenderer.Render(stage.ui->Draw(scene, w, h, static_cast<float>(realDelta)), w, h);
        if (scene) stage.audio.Update(*scene);

        if (o.benchFrames) {
            engine::Gl().Finish();  // llvmpipe draws behind our back: count its time too
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
            bench.AddFrame(ms, engine.FixedStepSecondsLastFrame() * 1000.0, engine.PhysicsStepsLastFrame());
            if (static_cast<int>(bench.Frames()) >= *o.benchFrames) {
                std::string header = fmt::format("scene {}, {}x{}, {}, {}, shadows {}", scene ? scene->Name() : "none", w, h,
                                                  window.Describe(), ThreadsNote(), o.noShadows ? "off" : "as the scene has them");
                std::fputs(bench.Text(header, stage.renderer.Stats(), stage.uiRenderer.DrawCallsLastFrame()).c_str(), stdout);
                break;
            }
        }
        if (o.seconds && engine::Time::Now() + engine::Time::kEpsilon >= *o.seconds && !o.benchFrames) {
            if (!o.screenshot.empty() && !TakeScreenshot(window, o.screenshot)) return 1;
            break;
        }
        window.Swap();
        engine::TouchInput::EndFrame();
    }
    return 0;
}

}  // namespace app
