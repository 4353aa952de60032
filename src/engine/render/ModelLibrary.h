#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Model.h"

namespace engine {

// Model files by asset name: "taxi_compact" is <asset dir>/models/taxi_compact.glb, read on
// first use and kept for the run (headless too: animation samples a model's clips). A name that
// fails logs one error line once and answers null from then on.
class ModelLibrary {
public:
    // The model, or null; the asset dir is the running engine's (or this checkout's).
    static const Model* Get(std::string_view name);
    static const Model* Get(std::string_view name, const std::filesystem::path& assetDir);
    // A model made at run time (a merged batch), kept under `name` for the run like a file's;
    // a name already held keeps its model and the new one is dropped.
    static const Model* Add(std::string name, std::unique_ptr<Model> model);
    // True when a model file of that name exists, without reading it.
    static bool Exists(std::string_view name);
    static void Clear();

private:
    static std::map<std::string, std::unique_ptr<Model>, std::less<>>& Models();
    static std::filesystem::path AssetDir();
};

}  // namespace engine
