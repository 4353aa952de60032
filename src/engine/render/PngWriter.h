#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pixels as a PNG file: zlib for the image data, no image library.
class PngWriter {
public:
    // `rgba` holds width * height * 4 bytes, top row first. False (with one error line) when
    // the file cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
