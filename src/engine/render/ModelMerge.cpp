/*
 * Bakes placed, painted models into one model whose vertices already sit in its own space. Make
 * walks the pieces twice: the first walk assigns every source part to a merged part and adds up
 * sizes, the second has Append copy the triangles into the reserved room. Bound comes last because
 * it reads the finished vertices.
 */
#include "engine/render/ModelMerge.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/Model.h"

namespace engine {

namespace {

void Append(Mesh& into, const Mesh& from, const Mat4& placement, const Color& paint) {
    float normal[9];
    placement.NormalMatrix(normal);
    // Source indices count from the start of their own mesh, so they shift by what is already
    // here: with 100 vertices present, index 2 becomes 102.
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
        // A weight left above 0 would tint the surface again when drawn. At weight 1 and paint.r
        // 0.5 the red was halved; at weight 0 it kept its value.
        v.paint = 0;
        into.vertices.push_back(v);
    }
    for (uint32_t i : from.indices) into.indices.push_back(base + i);
    into.doubleSided = into.doubleSided || from.doubleSided;
}

// The radius is measured from the model's origin, not the box's centre. Without vertices the
// bounds stay as they were.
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

std::unique_ptr<Model> ModelMerge::Make() const {
    auto merged = std::make_unique<Model>();
    merged->nodes.push_back({});
    merged->bones.push_back({});
    // The parts are sized first: grown by doubling, a city's furniture would hold twice its
    // vertices while it is merged.
    using PartKey = std::pair<const Model*, int>;
    // The model's address belongs in the key because an image number only has meaning within its
    // model: image 0 of two models makes two parts. A number outside the image list counts as
    // untextured.
    auto keyOf = [](const Model& model, const Model::Part& part) {
        const bool textured = part.image >= 0 && part.image < static_cast<int>(model.images.size());
        return textured ? PartKey(&model, part.image) : PartKey(nullptr, -1);
    };
    std::map<PartKey, size_t> partOf;
    std::vector<std::pair<size_t, size_t>> sizes;  // vertices and indices of each part
    for (const Piece& piece : pieces_) {
        for (const Model::Part& part : piece.model->parts) {
            const PartKey key = keyOf(*piece.model, part);
            // The current part count is the index a new part will get; for a known key it is
            // ignored and the stored index stands.
            auto [slot, added] = partOf.try_emplace(key, merged->parts.size());
            if (added) {
                Model::Part& fresh = merged->parts.emplace_back();
                if (key.first) {
                    fresh.image = static_cast<int>(merged->images.size());
                    merged->images.push_back(piece.model->images[static_cast<size_t>(part.image)]);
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
    for (const Piece& piece : pieces_)
        for (const Model::Part& part : piece.model->parts)
            Append(merged->parts[partOf.at(keyOf(*piece.model, part))].mesh, part.mesh, piece.placement, piece.paint);
    Bound(*merged);
    return merged;
}

}  // namespace engine
