#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/FieldVisitor.h"

namespace engine {

class Scene;
class GameObject;

// Builds a scene from its JSON file, a few root objects per step, so that a loading screen
// can show progress. Nothing runs until the finished scene's lifecycle is started.
//
// Object keys: name, tag, active, position, rotation (euler degrees), scale, components,
// children, and for prefab instances prefab (a path under the asset folder) and overrides
// ({"Type": {fields}} for the prefab root, {"Child/Path:Type": {fields}} below it).
// References are object paths: "/A/B" from the scene root, "Child", "./Child" or "../Sibling"
// from the object that holds the field, "#k" for the child at index k.
class SceneBuilder {
public:
    SceneBuilder(std::filesystem::path file, std::filesystem::path assetDir);
    ~SceneBuilder();

    // Does up to `objectBudget` objects of work; true once finished (built or failed).
    bool Step(int objectBudget);
    float Progress() const;
    bool Failed() const { return !error_.empty(); }
    // One line naming the file, the object path and the field.
    const std::string& Error() const { return error_; }
    std::unique_ptr<Scene> Take();

    static std::unique_ptr<Scene> Build(const std::filesystem::path& file, const std::filesystem::path& assetDir,
                                        std::string& error);
    // A prefab instance created at run time, with its lifecycle started.
    static GameObject* InstantiatePrefab(Scene& scene, const std::filesystem::path& assetDir,
                                         const std::string& prefabPath, GameObject* parent, std::string& error);

private:
    struct PendingRef {
        RefBinding binding;
        std::string path;
        GameObject* owner;
        std::string field;
    };

    bool ReadAndParse();
    GameObject* BuildObject(const nlohmann::json& node, GameObject* parent, const std::string& where, int depth);
    bool ApplyInstanceKeys(GameObject& object, const nlohmann::json& node, const std::string& where);
    bool BuildComponents(GameObject& object, const nlohmann::json& list, const std::string& where);
    bool ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& where);
    bool ReadFields(Component& component, const nlohmann::json& fields, GameObject& owner, const std::string& where);
    const nlohmann::json* LoadPrefab(const std::string& path, const std::string& where);
    bool ResolveRefs();
    bool Fail(const std::string& where, const std::string& what);
    std::string Where(const std::string& parentPath, const nlohmann::json& node, size_t index) const;

    std::filesystem::path file_;
    std::filesystem::path assetDir_;
    std::unique_ptr<Scene> owned_;
    Scene* scene_ = nullptr;
    nlohmann::json doc_;
    std::map<std::string, nlohmann::json> prefabs_;
    std::vector<PendingRef> refs_;
    size_t nextRoot_ = 0;
    size_t rootCount_ = 0;
    size_t builtObjects_ = 0;
    int prefabDepth_ = 0;
    bool parsed_ = false;
    bool done_ = false;
    std::string error_;
};

}  // namespace engine
