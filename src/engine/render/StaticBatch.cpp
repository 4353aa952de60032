#include "engine/render/StaticBatch.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/GlApi.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"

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

void Append(Mesh& into, const Mesh& from, const Mat4& placement, const Color& paint) {
    float normal[9];
    placement.NormalMatrix(normal);
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (MeshVertex v : from.vertices) {
        const Vec3 p = placement.TransformPoint({v.px, v.py, v.pz});
        Vec3 n{normal[0] * v.nx + normal[3] * v.ny + normal[6] * v.nz, normal[1] * v.nx + normal[4] * v.ny + normal[7] * v.nz,
               normal[2] * v.nx + normal[5] * v.ny + normal[8] * v.nz};
        n = n.Normalized();
        v.px = p.x, v.py = p.y, v.pz = p.z;
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
        // What the shader's tint would do with this renderer's colour, done once here.
        v.r *= 1 + (paint.r - 1) * v.paint;
        v.g *= 1 + (paint.g - 1) * v.paint;
        v.b *= 1 + (paint.b - 1) * v.paint;
        v.paint = 0;
        into.vertices.push_back(v);
    }
    for (uint32_t i : from.indices) into.indices.push_back(base + i);
    into.doubleSided = into.doubleSided || from.doubleSided;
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

void Bound(Model& model) {
    bool first = true;
    for (const Model::Part& part : model.parts)
        for (const MeshVertex& v : part.mesh.vertices) {
            const Vec3 p{v.px, v.py, v.pz};
            model.boundsMin = first ? p : Vec3{std::min(model.boundsMin.x, p.x), std::min(model.boundsMin.y, p.y), std::min(model.boundsMin.z, p.z)};
            model.boundsMax = first ? p : Vec3{std::max(model.boundsMax.x, p.x), std::max(model.boundsMax.y, p.y), std::max(model.boundsMax.z, p.z)};
            model.radius = std::max(model.radius, p.Length());
            first = false;
        }
}

}  // namespace

bool StaticBatch::Mergeable(MeshRenderer& renderer) const {
    if (!renderer.Enabled() || renderer.GetGameObject() == GetGameObject()) return false;
    const Model* model = renderer.GetModel();
    return model && model->bones.size() <= 1 && model->clips.empty() && renderer.DrawnMaterial().color.a >= 0.999f;
}

void StaticBatch::Awake() {
    // Without a GL context nothing is drawn (a headless run): the pieces stay as they are.
    if (!Gl().loaded) return;
    std::vector<MeshRenderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    std::vector<MeshRenderer*> taken;
    for (MeshRenderer* renderer : renderers)
        if (Mergeable(*renderer)) taken.push_back(renderer);
    auto merged = std::make_unique<Model>();
    merged->nodes.push_back({});
    merged->bones.push_back({});
    // One part per source texture; every untextured surface, whatever its model, shares one.
    // The parts are sized first: grown by doubling, a city's furniture would hold twice its
    // vertices for the whole run.
    using PartKey = std::pair<const Model*, int>;
    auto keyOf = [](const Model& model, const Model::Part& part) {
        const bool textured = part.image >= 0 && part.image < static_cast<int>(model.images.size());
        return textured ? PartKey(&model, part.image) : PartKey(nullptr, -1);
    };
    std::map<PartKey, size_t> partOf;
    std::vector<std::pair<size_t, size_t>> sizes;  // vertices and indices of each part
    for (MeshRenderer* renderer : taken) {
        const Model& model = *renderer->GetModel();
        for (const Model::Part& part : model.parts) {
            const PartKey key = keyOf(model, part);
            auto [slot, added] = partOf.try_emplace(key, merged->parts.size());
            if (added) {
                Model::Part& fresh = merged->parts.emplace_back();
                if (key.first) {
                    fresh.image = static_cast<int>(merged->images.size());
                    merged->images.push_back(model.images[static_cast<size_t>(part.image)]);
                }
            }
            sizes.resize(merged->parts.size());
            sizes[slot->second].first += part.mesh.vertices.size();
            sizes[slot->second].second += part.mesh.indices.size();
        }
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        merged->parts[i].mesh.vertices.reserve(sizes[i].first);
        merged->parts[i].mesh.indices.reserve(sizes[i].second);
    }
    for (MeshRenderer* renderer : taken) {
        const Model& model = *renderer->GetModel();
        const Mat4 placement = PlacementIn(*GetGameObject(), *renderer->GetGameObject());
        const Color paint = renderer->DrawnMaterial().color;
        for (const Model::Part& part : model.parts)
            Append(merged->parts[partOf.at(keyOf(model, part))].mesh, part.mesh, placement, paint);
    }
    if (taken.empty()) return;
    Bound(*merged);
    modelName_ = "batch-" + std::to_string(Fingerprint(*merged));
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
