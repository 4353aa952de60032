#pragma once
#include <cstddef>

namespace engine {

// What the last rendered frame cost the GPU side, for the frame benchmark.
struct RenderStats {
    int drawCalls = 0;
    size_t triangles = 0;
    int shadowCasters = 0;
    int cameras = 0;
};

}  // namespace engine
