/*
 * Turns PNG bytes into a top-row-first RGBA image, with stb_image doing the decompression. Read
 * loads the whole file and passes it to the vector Decode, which forwards to the pointer one,
 * where the checks and the decoding happen. Decode reports a failure through `error` and logs
 * nothing; Read adds the file name and logs it.
 */
#include "engine/render/PngReader.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 8192;  // a texture larger than this is a mistake, not an asset

}  // namespace

bool PngReader::Decode(const std::vector<uint8_t>& bytes, Image& out, const char*& error) {
    return Decode(bytes.data(), bytes.size(), out, error);
}

bool PngReader::Decode(const uint8_t* bytes, size_t size, Image& out, const char*& error) {
    // The size test comes first so that memcmp never reads past a shorter buffer. stb_image also
    // decodes other formats, so this signature test is what refuses them.
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        error = "not a PNG file";
        return false;
    }
    // stb_image takes the length as an int.
    if (size > INT_MAX) {
        error = "file too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason();
        if (!error) error = "unreadable PNG";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        stbi_image_free(pixels);
        error = "image too large";
        return false;
    }
    out.width = width;
    out.height = height;
    // Copied into the vector so that stb_image's own buffer can be freed here.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool PngReader::Read(const std::filesystem::path& file, Image& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        DebugLog::Error("PngReader: cannot open {}", file.string());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* error = "";
    if (!Decode(bytes, out, error)) {
        DebugLog::Error("PngReader: {}: {}", file.string(), error);
        return false;
    }
    return true;
}

}  // namespace engine
