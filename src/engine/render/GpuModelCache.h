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
    // The context that held them is gone: forget them without deleting; uploaded again on use.
    void Forget() { models_.clear(); }

private:
    std::map<const Model*, std::vector<Part>> models_;
};

}  // namespace engine
