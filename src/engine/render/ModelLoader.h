#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/Model.h"

namespace engine {

// Reads glTF 2.0 binaries (.glb) through tinygltf into a Model: the default scene's node
// hierarchy, every triangle primitive of every mesh, materials (base colour factor and
// texture, emissive, vertex colours), skins and animation clips. glTF's axes are right-handed
// with +X to the model's left; ours put +X to its right, so X is mirrored on the way in.
//
// Material names carry two of our conventions: "Paint..." surfaces take the renderer's colour
// (a garage recolours a car), "...Switched" emissive surfaces glow only while the renderer's
// switched lights are on (brake lights). A node whose extras say "movable" stays a bone.
class ModelLoader {
public:
    // False with `error` set when the file cannot be read or holds what we cannot draw.
    static bool Load(const std::filesystem::path& file, Model& out, std::string& error);
    static bool LoadFromMemory(const uint8_t* bytes, size_t size, Model& out, std::string& error);
};

}  // namespace engine
