/*
 * Finds scene files, has SceneBuilder build them and replaces the current scene. LoadScene and
 * LoadSceneAsync only record work, which EndOfFrame carries out; LoadNow and Adopt act at once.
 * All of them end in Switch, which tears down the old scene before starting the new one.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "engine/input/InputGate.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/time/TimeScaleRequests.h"

namespace engine {

namespace {
constexpr int kObjectsPerFrame = 48;
constexpr const char* kSceneSuffix = ".scene.json";

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF, which
    // a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

SceneManager::SceneManager(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

SceneManager::~SceneManager() = default;

std::optional<std::filesystem::path> SceneManager::FindSceneFile(std::string_view name) const {
    std::error_code ec;
    std::string wanted = Lower(name) + kSceneSuffix;
    // With the error code, a missing folder gives an empty range, so the result is nullopt and not
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetDir_ / "scenes", ec))
        if (Lower(entry.path().filename().string()) == wanted) return entry.path();
    return std::nullopt;
}

bool SceneManager::LoadNow(std::string_view name, std::string& error) {
    auto file = FindSceneFile(name);
    if (!file) {
        error = "no scene named \"" + std::string(name) + "\" in " + (assetDir_ / "scenes").string();
        return false;
    }
    // Built in full before Switch, so a failed load leaves the current scene running.
    std::unique_ptr<Scene> scene = SceneBuilder::Build(*file, assetDir_, error);
    if (!scene) return false;
    Switch(std::move(scene));
    return true;
}

// Only the last name asked for in a frame is loaded.
void SceneManager::LoadScene(std::string_view name) { pendingName_ = name; }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    auto file = FindSceneFile(name);
    if (!file) {
        DebugLog::Error("Scene \"{}\" not found in {}", name, (assetDir_ / "scenes").string());
        op->failed = op->isDone = true;
        return op;
    }
    asyncBuilder_ = std::make_unique<SceneBuilder>(*file, assetDir_);
    asyncOp_ = op;
    return op;
}

void SceneManager::EndOfFrame() {
    if (!pendingName_.empty()) {
        // Cleared before loading, because hooks of the new scene may call LoadScene; that request
        // then stays for the next frame.
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        std::string error;
        if (!LoadNow(name, error)) DebugLog::Error("Scene \"{}\" not loaded: {}", name, error);
        return;
    }
    if (!asyncBuilder_) return;
    bool finished = asyncBuilder_->Step(kObjectsPerFrame);
    asyncOp_->progress = asyncBuilder_->Progress();
    if (!finished) return;
    // Both members are emptied before Switch, so a LoadSceneAsync call from the new scene's hooks
    // can fill them again without being overwritten.
    std::unique_ptr<SceneBuilder> builder = std::move(asyncBuilder_);
    std::shared_ptr<SceneLoadOperation> op = std::move(asyncOp_);
    if (builder->Failed()) {
        DebugLog::Error("Scene \"{}\" not loaded: {}", op->sceneName, builder->Error());
        op->failed = true;
    } else {
        Switch(builder->Take());
    }
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Adopt(std::unique_ptr<Scene> scene) { Switch(std::move(scene)); }

// `next` must not be null. It becomes current and is counted before its lifecycle starts, so hooks
// already see it through Current and LoadCount.
void SceneManager::Switch(std::unique_ptr<Scene> next) {
    current_.reset();  // the old scene ends before the new one begins
    TimeScaleRequests::Clear();  // what the old scene's objects asked for ends with them
    InputGate::Reset();
    current_ = std::move(next);
    ++loadCount_;
    current_->StartLifecycle();
    if (onSceneStarted) onSceneStarted(*current_);
}

}  // namespace engine
