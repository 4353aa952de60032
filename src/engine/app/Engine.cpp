/*
 * Runs the frame loop and owns the settings store and the scenes. RunFrame turns real time into
 * game time, spends it in fixed steps, then runs the scene's per-frame passes; what is left in
 * `accumulator_` carries over to the next frame and gives StepFraction its value. Scene changes
 * wait for the end of the frame, so a single scene pointer serves the whole of it. The background
 * calls tell the scene's components about a pause.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/event/Event.h"
#include "engine/input/Input.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFocus.h"

namespace engine {

namespace {
std::filesystem::path StoreFile(const std::filesystem::path& dataDir) {
    return dataDir.empty() ? std::filesystem::path() : dataDir / "settings.db";
}

void TellApplicationPause(GameObject& object, bool paused) {
    // An inactive object ends the walk for its whole subtree, so its children hear nothing either.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    // Index loops: a handler may add components or objects.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c->Enabled() && !c->IsDestroyed()) c->OnApplicationPause(paused);
    }
    for (size_t i = 0; i < object.Children().size(); ++i) TellApplicationPause(*object.Children()[i], paused);
}

void TellApplicationPause(Scene* scene, bool paused) {
    if (!scene) return;
    for (size_t i = 0; i < scene->Roots().size(); ++i) TellApplicationPause(*scene->Roots()[i], paused);
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Set before the stores are built, so Current() already gives this engine while they are
    // constructed. Prefs() and Scenes() can be used only once their own store exists.
    current_ = this;
    Time::Reset();
    Input::Reset();
    prefs_ = std::make_unique<PrefsStore>(StoreFile(options_.dataDir));
    scenes_ = std::make_unique<SceneManager>(options_.assetDir);
}

Engine::~Engine() {
    scenes_.reset();  // scene teardown may still write settings
    prefs_.reset();
    if (current_ == this) current_ = nullptr;
}

Scene* Engine::CurrentScene() const { return scenes_->Current(); }

void Engine::RunFrame(double realDelta) {
    Time::BeginFrame(realDelta, kMaxFrameTime);
    Scene* scene = scenes_->Current();
    stepsLastFrame_ = 0;
    // Without a scene, the clock, input and scene switch below still advance.
    if (scene) {
        UiFocus::Step(*scene);  // like touches, the keys reach the UI before the frame
        scene->RunStarts();
        // Fixed steps on scaled time: a time scale of 0.001 with a step of 0.00002 s still
        // steps once per 0.02 s of real time.
        accumulator_ += Time::DeltaTime();
        const double step = Time::FixedDeltaTime();
        // The tolerance is relative: pause-like steps are as small as 0.00002 s.
        const double tolerance = step * 1e-6;
        const auto stepsBegan = std::chrono::steady_clock::now();
        // With a step of 0.02 s and 0.05 s accumulated, two steps run and 0.01 s stays. The
        // tolerance lets a step run when rounding leaves the sum a hair short; the accumulator may
        // then dip just below zero, which StepFraction clamps.
        while (accumulator_ + tolerance >= step && stepsLastFrame_ < kMaxStepsPerFrame) {
            Time::BeginFixedStep();
            scene->FixedStep();
            Time::EndFixedStep();
            accumulator_ -= step;
            ++stepsLastFrame_;
        }
        // At the step limit the backlog is cut to one step, so a slow frame slows the game instead
        // of piling up work. With 0.3 s at 0.02 s a step, eight steps use 0.16 and the remaining
        // 0.14 becomes 0.02.
        if (stepsLastFrame_ == kMaxStepsPerFrame && accumulator_ > step) accumulator_ = step;
        fixedStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepsBegan).count();
        scene->Update();
        scene->RunRoutines();
        scene->LateUpdate();
        scene->EndFrame();
    }
    Input::EndFrame();
    EventBase::CompactAll();
    Scene* before = scene;
    scenes_->EndOfFrame();
    // A new scene must not inherit game time left over from the one before.
    if (scenes_->Current() != before) accumulator_ = 0;
}

void Engine::EnterBackground() {
    // A repeated call does nothing, so handlers hear each change once.
    if (inBackground_) return;
    inBackground_ = true;
    DebugLog::Info("App: to the background");
    TellApplicationPause(CurrentScene(), true);
    // Saved after the handlers have run, so settings they write on pause are included.
    prefs_->Save();
}

void Engine::EnterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    DebugLog::Info("App: back in the foreground");
    TellApplicationPause(CurrentScene(), false);
}

float Engine::StepFraction() const {
    const double step = Time::FixedDeltaTime();
    return step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 0.0f;
}

PrefsStore& Prefs() { return Engine::Current()->Prefs(); }
DeviceInfo& Device() { return Engine::Current()->Device(); }
SceneManager& Scenes() { return Engine::Current()->Scenes(); }

}  // namespace engine
