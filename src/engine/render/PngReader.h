#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Reads the PNGs our texture generator and artists export: 8-bit RGB or RGBA, not interlaced,
// any of the five row filters; zlib inflates, no image library. Anything else is refused.
class PngReader {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    };

    // False (with one error line naming the file) when it cannot be read or is not a PNG we take.
    static bool Read(const std::filesystem::path& file, Image& out);
    // The same from bytes in memory; `error` says why it failed.
    static bool Decode(const std::vector<uint8_t>& bytes, Image& out, const char*& error);
};

}  // namespace engine
