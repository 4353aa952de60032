#pragma once
#include <map>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/Model.h"

namespace engine {

// Models uploaded to GL: each part's mesh and texture, made on first draw. Release() drops every
// GL object (the context is going or was lost); the next draw uploads again.
class GpuModelCache {
public:
    struct Part {
        GpuMesh mesh;
        GLuint texture = 0;  // 0: untextured
    };

    GpuModelCache() = default;
    ~GpuModelCache() { Release(); }
    GpuModelCache(const GpuModelCache&) = delete;
    GpuModelCache& operator=(const GpuModelCache&) = delete;

    const std::vector<Part>& Get(const Model& model);
    void Release();

private:
    std::map<const Model*, std::vector<Part>> models_;
};

}  // namespace engine
