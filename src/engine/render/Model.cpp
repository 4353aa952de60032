/*
 * Looks nodes and clips up by name, where the first match wins and -1 means none, and totals
 * triangles over the parts. A merged model's total is 0, since its part meshes are empty.
 */
#include "engine/render/Model.h"

namespace engine {

int Model::NodeIndex(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

int Model::ClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

size_t Model::TriangleCount() const {
    size_t triangles = 0;
    for (const Part& part : parts) triangles += part.mesh.TriangleCount();
    return triangles;
}

}  // namespace engine
