#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Reads back what the default framebuffer shows, top row first, as RGBA bytes.
class FrameCapture {
public:
    static std::vector<uint8_t> ReadScreen(int width, int height);
};

}  // namespace engine
