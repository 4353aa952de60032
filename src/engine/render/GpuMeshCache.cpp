/*
 * Finds a mesh by name and, on a miss, builds it, uploads it and keeps it until the map is
 * cleared.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/log/DebugLog.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

const GpuMesh& GpuMeshCache::Get(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    Mesh mesh;
    if (!MeshBuilder::ByName(name, mesh)) {
        DebugLog::Error("Renderer: no mesh named \"{}\"; drawing a box", name);
        mesh = MeshBuilder::Box();
    }
    // Map nodes do not move, so earlier references survive later insertions.
    return meshes_.emplace(std::string(name), GpuMesh::Upload(mesh)).first->second;
}

void GpuMeshCache::Release() {
    for (auto& [name, mesh] : meshes_) mesh.Release();
    meshes_.clear();
}

}  // namespace engine
