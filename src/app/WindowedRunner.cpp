#include "app/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "app/FrameBenchReport.h"
#include "app/PlatformOverlays.h"
#include "app/ScenarioRunner.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioCapture.h"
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
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/render/RenderSettings.h"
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
    // The sound device closes beside the window's teardown: the mixer goes last.
    ~Stage() {
        capture.End();
        audio.BeginClose();
    }
    engine::AudioMixer audio;
    std::unique_ptr<engine::Window> window;
    engine::SceneRenderer renderer;
    std::unique_ptr<engine::UiSystem> ui;
    bool offscreen = false;
    bool shadowsAllowed = true;  // --no-shadows turns them off whatever the settings say
    float renderScaleLimit = 1;  // --render-scale: the settings never draw finer than this
    engine::DrawListRenderer uiRenderer;
    engine::AudioCapture capture;
    double soundClock = 0;  // seconds of real time the recorded sound has to cover
    engine::SdlInput input;
};

bool TakeScreenshot(const engine::Window& window, const std::filesystem::path& file) {
    int w = window.DrawableWidth(), h = window.DrawableHeight();
    if (!engine::PngWriter::Write(file, w, h, engine::FrameCapture::ReadScreen(w, h))) return false;
    engine::DebugLog::Info("Screenshot {} ({}x{})", file.string(), w, h);
    return true;
}

// Opens the window and everything drawn and heard in it; false with `error` when it cannot.
bool OpenStage(engine::Engine& engine, const RunOptions& o, Stage& stage, std::string& error) {
    engine::WindowOptions wo;
    wo.width = o.screenWidth.value_or(1280);
    wo.height = o.screenHeight.value_or(720);
    wo.gles = o.gles;
    wo.offscreen = o.offscreen || !engine::Window::HasDisplay();
    // Timed runs measure the game, not the display's refresh.
    wo.vsync = !o.benchFrames;
    // The sound device opens on a worker while the window, its context, the UI and the first
    // frame come up; the first scene's sounds start on it once it is there.
    engine::Window::ChooseDriver(wo);
    if (o.audioCapture.empty()) stage.audio.BeginOpen(wo.offscreen);
    // The UI's font atlas is drawn on another worker meanwhile: it needs no GL until its upload.
    auto ui = std::async(std::launch::async, [&assets = engine.Options().assetDir] {
        return std::make_unique<engine::UiSystem>(assets);
    });
    stage.window = engine::Window::Open(wo, error);
    stage.ui = ui.get();
    if (!stage.window) return false;
    stage.offscreen = wo.offscreen;
    engine::DebugLog::Info("Window {}x{}{}: {}", wo.width, wo.height, wo.offscreen ? " offscreen" : "",
                           stage.window->Describe());
    if (!stage.renderer.Initialize()) return error = "the renderer's shaders did not build (see the log)", false;
    stage.shadowsAllowed = !o.noShadows;
    stage.renderScaleLimit = o.renderScale;
    if (!stage.uiRenderer.Initialize(stage.ui->Context())) return error = "the UI shaders did not build (see the log)", false;
    if (!o.audioCapture.empty()) {
        if (!stage.audio.OpenForCapture() || !stage.capture.Begin(o.audioCapture))
            return error = "cannot record the sound to " + o.audioCapture.string() + " (see the log)", false;
        stage.audio.RecordClipStats(true);
    }
    float displayDpi = 0;
    if (!o.dpi && SDL_GetDisplayDPI(0, &displayDpi, nullptr, nullptr) == 0 && displayDpi > 0) engine.Device().dpi = displayDpi;
    return !o.LoadsFirstScene() || engine.Scenes().LoadNow(o.scene, error);
}

// The app leaves the screen: the level pauses, sound stops, the store is flushed.
void EnterBackground(engine::Engine& engine, Stage& stage) {
    engine.EnterBackground();
    stage.audio.PauseDevice(true);
}

// A new GL context on the window; the renderers make every GPU object again at their next frame.
bool RecreateContext(Stage& stage, std::string& error) {
    if (!stage.window->RecreateContext(error)) return false;
    engine::DebugLog::Info("Window: new GL context: {}", stage.window->Describe());
    return true;
}

// Back on screen: a context the system took is made again, and sound resumes.
bool EnterForeground(engine::Engine& engine, Stage& stage, bool contextReset, std::string& error) {
    if ((contextReset || stage.window->ContextLost()) && !RecreateContext(stage, error)) return false;
    stage.audio.PauseDevice(false);
    engine.EnterForeground();
    return true;
}

// The UI's frame opens with the touches: the overlays take theirs first, then the scene's buttons.
// A font atlas lost with the GL context is made again before, as it cannot change inside a frame.
void HandleTouches(engine::Engine& engine, Stage& stage, const std::vector<engine::Touch>& touches) {
    const int w = stage.window->DrawableWidth(), h = stage.window->DrawableHeight();
    stage.uiRenderer.RecreateIfContextChanged(stage.ui->Context());
    stage.ui->HandleTouches(engine.CurrentScene(), w, h, engine.Device().dpi, touches);
}

// Draws the scene and the UI of the frame just run.
void DrawFrame(engine::Engine& engine, Stage& stage, float realDelta) {
    const int w = stage.window->DrawableWidth(), h = stage.window->DrawableHeight();
    engine::Scene* scene = engine.CurrentScene();
    // The graphics settings apply from the next frame drawn.
    stage.renderer.SetShadowsAllowed(stage.shadowsAllowed && engine::RenderSettings::Shadows());
    stage.renderer.SetRenderScale(std::min(stage.renderScaleLimit, engine::RenderSettings::RenderScale()));
    if (scene) stage.renderer.Render(*scene, w, h, engine.StepFraction());
    // The rasteriser's threads start on the scene while this thread builds the UI.
    engine::Gl().Flush();
    stage.uiRenderer.Render(stage.ui->Draw(scene, w, h, realDelta), w, h);
}

// A scenario script's view of the window: frames run unseen, and a screenshot draws the current one.
class StageView final : public ScenarioView {
public:
    StageView(engine::Engine& engine, Stage& stage) : engine_(engine), stage_(stage) {}
    bool Screenshot(const std::filesystem::path& file, std::string& why) override {
        // Twice, so what is drawn once on first sight (render targets, textures) is in the picture;
        // the platform's overlays (banners, ads, dialogs) are in it too, with no finger on them.
        static const std::vector<engine::Touch> kNoTouches;
        for (int i = 0; i < 2; ++i) {
            HandleTouches(engine_, stage_, kNoTouches);
            DrawFrame(engine_, stage_, static_cast<float>(engine_.Options().frameTime));
        }
        if (TakeScreenshot(*stage_.window, file)) return true;
        return why = "could not write " + file.string(), false;
    }
    void FrameRan() override {
        if (engine::Scene* scene = engine_.CurrentScene()) stage_.audio.Update(*scene);
    }
    void Background(bool entering) override {
        std::string error;
        if (entering) EnterBackground(engine_, stage_);
        else EnterForeground(engine_, stage_, false, error);
    }
    bool LoseContext(std::string& why) override { return RecreateContext(stage_, why); }
    // Asked of the device: one still opening is waited for.
    bool Heard(const engine::AudioSource& source) const override {
        stage_.audio.WaitOpen();
        return stage_.audio.Holds(source);
    }

private:
    engine::Engine& engine_;
    Stage& stage_;
};

}  // namespace

int WindowedRunner::RunScript(engine::Engine& engine, const RunOptions& o, const std::vector<ScenarioCommand>& commands) {
    std::string error;
    Stage stage;
    if (!OpenStage(engine, o, stage, error)) return Refuse(error);
    StageView view(engine, stage);
    PlatformOverlays overlays;
    ScenarioRunner runner(engine, &view);
    if (runner.Run(commands) == ScenarioRunner::Result::Failed) {
        std::fprintf(stderr, "%s\n", runner.Failure().c_str());
        return 1;
    }
    std::printf("scenario passed: %zu commands\n", commands.size());
    return 0;
}

int WindowedRunner::Run(engine::Engine& engine, const RunOptions& o) {
    std::string error;
    Stage stage;
    if (!OpenStage(engine, o, stage, error)) return Refuse(error);
    PlatformOverlays overlays;

    // Fixed frame times when the result must not depend on the machine's speed.
    const bool fixedFrames = o.benchFrames || !o.screenshot.empty() || stage.offscreen;
    FrameBenchReport bench(o.benchFrames.value_or(0));
    auto last = Clock::now();
    while (!engine.QuitRequested()) {
        engine::Window& window = *stage.window;
        const int w = window.DrawableWidth(), h = window.DrawableHeight();
        auto polled = stage.input.Poll(window.WindowWidth(), window.WindowHeight(), w, h);
        if (polled.quit) break;
        if (polled.enteredBackground) EnterBackground(engine, stage);
        if ((polled.enteredForeground || polled.contextReset) && !EnterForeground(engine, stage, polled.contextReset, error))
            return Refuse(error);
        if (engine.InBackground()) {
            SDL_Delay(50);  // nothing to draw or play until the app is back
            continue;
        }
        engine.Device().screenWidth = w;
        engine.Device().screenHeight = h;

        const auto began = Clock::now();
        const double realDelta = fixedFrames ? engine.Options().frameTime : std::chrono::duration<double>(began - last).count();
        last = began;
        HandleTouches(engine, stage, engine::TouchInput::All());
        engine.RunFrame(realDelta);
        DrawFrame(engine, stage, static_cast<float>(realDelta));
        engine::Scene* scene = engine.CurrentScene();
        if (scene) stage.audio.Update(*scene);
        if (stage.capture.Active()) stage.capture.Follow(stage.soundClock += realDelta);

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
    if (stage.capture.Active()) {
        stage.capture.End();
        stage.audio.LogStats();
    }
    return 0;
}

}  // namespace app
