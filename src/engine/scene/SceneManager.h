#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneBuilder;

// Progress of an asynchronous scene load, for a loading screen.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

// Owns the current scene and switches scenes. Scene files are assets/scenes/NAME.scene.json,
// found by name without regard to case. A switch happens at the end of a frame: the previous
// scene is destroyed, with every hub, handler list and routine in it, before the next starts.
class SceneManager {
public:
    explicit SceneManager(std::filesystem::path assetDir);
    ~SceneManager();

    std::optional<std::filesystem::path> FindSceneFile(std::string_view name) const;
    const std::filesystem::path& AssetDir() const { return assetDir_; }

    // Immediate load, used at start-up; false with `error` set when the scene cannot be loaded.
    bool LoadNow(std::string_view name, std::string& error);
    // Load at the end of the current frame.
    void LoadScene(std::string_view name);
    // Build over the coming frames, then switch; progress goes from 0 to 1.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    Scene* Current() const { return current_.get(); }
    // Makes `scene` current at once, ending the previous one (start-up and tests).
    void Adopt(std::unique_ptr<Scene> scene);
    // How many scenes have been started (a new load of the same scene counts again).
    int LoadCount() const { return loadCount_; }
    // Called by the engine after the frame's last step.
    void EndOfFrame();
    // Called after each switch, with the new scene (the scenario runner waits on it).
    std::function<void(Scene&)> onSceneStarted;

private:
    void Switch(std::unique_ptr<Scene> next);

    std::filesystem::path assetDir_;
    std::unique_ptr<Scene> current_;
    std::string pendingName_;
    std::unique_ptr<SceneBuilder> asyncBuilder_;
    std::shared_ptr<SceneLoadOperation> asyncOp_;
    int loadCount_ = 0;
};

}  // namespace engine
