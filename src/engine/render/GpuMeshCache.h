#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/render/GpuMesh.h"

namespace engine {

// The uploaded meshes by name, each built once from MeshBuilder on first use. An unknown name
// is reported once and drawn as a box, so a typo in a scene shows instead of vanishing.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache() { Release(); }
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(std::string_view name);
    void Release();
    // The context that held the meshes is gone: forget them; each is uploaded again on use.
    void Forget() { meshes_.clear(); }

private:
    std::map<std::string, GpuMesh, std::less<>> meshes_;
};

}  // namespace engine
