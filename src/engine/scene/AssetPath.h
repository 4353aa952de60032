#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Paths that files name inside the asset folder ("prefabs/city/Tree.json"). A file may only reach
// what lies under that folder: no absolute paths, no way out with "..", not even by a link.
class AssetPath {
public:
    static bool Resolve(const std::filesystem::path& assetDir, std::string_view relative,
                        std::filesystem::path& out, std::string& error);
    // The file of an asset that a scene names by its bare name ("taxi_1" in textures, as .png);
    // an empty path, with one error line, when the name would lead out of the asset folder.
    static std::filesystem::path Named(const std::filesystem::path& assetDir, std::string_view folder,
                                       std::string_view name, std::string_view extension);
};

}  // namespace engine
