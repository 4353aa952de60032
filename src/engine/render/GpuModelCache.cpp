/*
 * Uploads a model's images and part meshes on first request and keeps the resulting GL names under
 * the model's address until they are released or forgotten.
 */
#include "engine/render/GpuModelCache.h"

#include "engine/render/ModelMerge.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

// The address is the key, so a model changed in place is not uploaded again.
const std::vector<GpuModelCache::Part>& GpuModelCache::Get(const Model& model) {
    if (auto it = models_.find(&model); it != models_.end()) return it->second;
    // A merged model's triangles exist only while they are uploaded.
    const std::unique_ptr<Model> made = model.recipe ? model.recipe->Make() : nullptr;
    // `source` may refer to `made`, which is freed on return; the entry is therefore stored under
    // `&model`.
    const Model& source = made ? *made : model;
    std::vector<Part> parts;
    // Images without a width keep texture 0, so parts using them are untextured.
    std::vector<GLuint> textures(source.images.size(), 0);
    for (size_t i = 0; i < source.images.size(); ++i)
        if (source.images[i].width > 0) textures[i] = TextureLibrary::Upload(source.images[i]);
    for (const Model::Part& part : source.parts) {
        Part& out = parts.emplace_back();
        out.mesh = GpuMesh::Upload(part.mesh);
        if (part.image >= 0 && part.image < static_cast<int>(textures.size())) out.texture = textures[part.image];
    }
    return models_.emplace(&model, std::move(parts)).first->second;
}

void GpuModelCache::Release() {
    auto& gl = Gl();
    for (auto& [model, parts] : models_)
        for (Part& part : parts) {
            part.mesh.Release();
            // Textures are shared between a model's parts: delete each once.
            if (part.texture && gl.loaded) {
                // Copied first, because the loop below also clears `part.texture` itself.
                GLuint texture = part.texture;
                for (Part& other : parts)
                    if (other.texture == texture) other.texture = 0;
                gl.DeleteTextures(1, &texture);
            }
        }
    models_.clear();
}

}  // namespace engine
