/*
 * Keeps one shared material per name in a single map, which Shared() fills on demand and Find()
 * only reads. Both turn an empty name into the default one before the lookup, so they agree on the
 * key.
 */
#include "engine/render/MaterialLibrary.h"

#include <map>
#include <string>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Materials() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    return materials;
}
}  // namespace

std::shared_ptr<Material> MaterialLibrary::Shared(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    auto& materials = Materials();
    auto it = materials.find(name);
    // The material is named after its key, which MeshRenderer::SharedMaterial() compares to notice
    // a changed name.
    if (it == materials.end()) it = materials.emplace(std::string(name), std::make_shared<Material>(std::string(name))).first;
    return it->second;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    auto& materials = Materials();
    auto it = materials.find(name);
    return it == materials.end() ? nullptr : it->second;
}

void MaterialLibrary::Clear() { Materials().clear(); }

}  // namespace engine
