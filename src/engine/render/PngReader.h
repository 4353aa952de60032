#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Reads PNG textures through stb_image: every colour type (grey, palette, RGB, with or without
// alpha), 8 or 16 bits, interlaced or not, always handed out as 8-bit RGBA. Other formats are
// refused, so a texture folder holds one kind of file.
class PngReader {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    };

    // False (with one error line naming the file) when it cannot be read or is not a PNG.
    static bool Read(const std::filesystem::path& file, Image& out);
    // The same from bytes in memory; `error` says why it failed.
    static bool Decode(const std::vector<uint8_t>& bytes, Image& out, const char*& error);
    static bool Decode(const uint8_t* bytes, size_t size, Image& out, const char*& error);
};

}  // namespace engine
