/*
 * Loads model files on first request and keeps them in one map by name. Get() looks there before
 * it goes to the disk, Add() puts run-time models into the same map, and Exists() asks the map
 * before the file system. The map owns the models, so the pointers handed out end with Clear().
 */
#include "engine/render/ModelLibrary.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/render/ModelLoader.h"
#include "engine/scene/AssetPath.h"

namespace engine {

std::map<std::string, std::unique_ptr<Model>, std::less<>>& ModelLibrary::Models() {
    static std::map<std::string, std::unique_ptr<Model>, std::less<>> models;
    return models;
}

std::filesystem::path ModelLibrary::AssetDir() {
    Engine* engine = Engine::Current();
    return engine ? engine->Options().assetDir : std::filesystem::path(CITYCAB_ASSET_DIR);
}

const Model* ModelLibrary::Get(std::string_view name) {
    if (auto it = Models().find(name); it != Models().end()) return it->second.get();
    return Get(name, AssetDir());
}

// The key is the name alone: a model already held is returned whatever assetDir says.
const Model* ModelLibrary::Get(std::string_view name, const std::filesystem::path& assetDir) {
    auto& models = Models();
    if (auto it = models.find(name); it != models.end()) return it->second.get();
    auto model = std::make_unique<Model>();
    std::string error;
    const auto file = AssetPath::Named(assetDir, "models", name, ".glb");
    if (file.empty()) {
        model.reset();
    } else if (!ModelLoader::Load(file, *model, error)) {
        DebugLog::Error("ModelLibrary: {}: {}", file.string(), error);
        model.reset();
    }
    // A failed load is stored as null, which keeps later calls from trying the file again.
    return models.emplace(std::string(name), std::move(model)).first->second.get();
}

const Model* ModelLibrary::Add(std::string name, std::unique_ptr<Model> model) {
    // When the name is held the caller gets the earlier entry, which is null if that load had
    // failed.
    return Models().try_emplace(std::move(name), std::move(model)).first->second.get();
}

bool ModelLibrary::Exists(std::string_view name) {
    if (auto it = Models().find(name); it != Models().end()) return it->second != nullptr;
    std::error_code ec;
    const auto file = AssetPath::Named(AssetDir(), "models", name, ".glb");
    return !file.empty() && std::filesystem::exists(file, ec);
}

void ModelLibrary::Clear() { Models().clear(); }

}  // namespace engine
