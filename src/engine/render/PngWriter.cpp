/*
 * Builds a PNG in memory and saves it. Encode puts a filter byte before each row, compresses the
 * rows as one zlib stream, and wraps the header, data and end marker in chunks after the
 * signature. Write checks the size and the pixel count first, since Encode relies on its arguments
 * being right, then stores the result.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <fstream>
#include <string_view>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {

// PNG stores integers with the high byte first whatever the machine's order: 800 is 0x00000320 and
// goes out as 00 00 03 20.
void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum below covers the type and the data;
    // `start` marks where the type begins.
    PutBe32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    // Each row: filter type 0 (none), then the pixels.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    // A 2 x 2 image has 8 bytes a row, so 2 * (8 + 1) = 18 bytes in all.
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba.data() + y * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // The worst-case size goes in as the room available; compress2 replaces it with the bytes
    // used, and the resize trims the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        DebugLog::Error("Screenshot {}: no pixels to write", file.string());
        return false;
    }
    std::vector<uint8_t> png = Encode(width, height, rgba);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        DebugLog::Error("Screenshot {}: cannot write the file", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
