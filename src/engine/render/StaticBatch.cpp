#include "engine/render/StaticBatch.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/GlApi.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelMerge.h"

namespace engine {

namespace {

// The placement of `object` in `root`'s space, through the local poses between them.
Mat4 PlacementIn(const GameObject& root, const GameObject& object) {
    Mat4 m;
    for (const GameObject* o = &object; o && o != &root; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        m = Mat4::FromTrs(t.LocalPosition(), t.LocalRotation(), t.LocalScale()) * m;
    }
    return m;
}

// FNV-1a over the merged triangles: the same props in the same places give the same name.
uint64_t Fingerprint(const Model& model) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (const Model::Part& part : model.parts) {
        mix(part.mesh.vertices.data(), part.mesh.vertices.size() * sizeof(MeshVertex));
        mix(part.mesh.indices.data(), part.mesh.indices.size() * sizeof(uint32_t));
        mix(&part.image, sizeof part.image);
    }
    return h;
}

}  // namespace

bool StaticBatch::Mergeable(MeshRenderer& renderer) const {
    if (!renderer.Enabled() || renderer.GetGameObject() == GetGameObject()) return false;
    const Model* model = renderer.GetModel();
    // Another batch's model holds no triangles of its own to merge: it keeps drawing alone.
    return model && !model->recipe && model->bones.size() <= 1 && model->clips.empty() &&
           renderer.DrawnMaterial().color.a >= 0.999f;
}

void StaticBatch::Awake() {
    // Without a GL context nothing is drawn (a headless run): the pieces stay as they are.
    if (!Gl().loaded) return;
    std::vector<MeshRenderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    std::vector<MeshRenderer*> taken;
    for (MeshRenderer* renderer : renderers)
        if (Mergeable(*renderer)) taken.push_back(renderer);
    if (taken.empty()) return;
    ModelMerge merge;
    for (MeshRenderer* renderer : taken)
        merge.Add(*renderer->GetModel(), PlacementIn(*GetGameObject(), *renderer->GetGameObject()), renderer->DrawnMaterial().color);
    std::unique_ptr<Model> merged = merge.Make();
    modelName_ = "batch-" + std::to_string(Fingerprint(*merged));
    // The GL holds the triangles once drawn; the library keeps the recipe to make them again.
    for (Model::Part& part : merged->parts) part.mesh = {};
    merged->images.clear();
    merged->recipe = std::make_shared<ModelMerge>(std::move(merge));
    ModelLibrary::Add(modelName_, std::move(merged));
    for (MeshRenderer* renderer : taken) renderer->SetEnabled(false);
    merged_ = static_cast<int>(taken.size());
    auto* own = GetGameObject()->AddComponent<MeshRenderer>();
    own->mesh = modelName_;
    own->castShadows = castShadows;
    own->onRenderTargets = onRenderTargets;
    own->drawDistance = drawDistance;
}

}  // namespace engine
