#include "engine/render/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 8192;  // a texture larger than this is a mistake, not an asset

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place; `previous` is the row above, already undone (zeros for the first).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* previous, size_t length, size_t bpp) {
    for (size_t i = 0; i < length; ++i) {
        int left = i >= bpp ? row[i - bpp] : 0;
        int up = previous[i];
        int upLeft = i >= bpp ? previous[i - bpp] : 0;
        int predicted = 0;
        switch (type) {
            case 0: return true;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: return false;
        }
        row[i] = static_cast<uint8_t>(row[i] + predicted);
    }
    return type <= 4;
}

}  // namespace

bool PngReader::Decode(const std::vector<uint8_t>& bytes, Image& out, const char*& error) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        error = "not a PNG";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const uint32_t length = Be32(&bytes[at]);
        if (length > bytes.size() - at - 12) break;
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = &bytes[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) break;
            width = static_cast<int>(std::min<uint32_t>(Be32(data), kMaxSide + 1));
            height = static_cast<int>(std::min<uint32_t>(Be32(data + 4), kMaxSide + 1));
            const uint8_t depth = data[8], color = data[9], compression = data[10], filter = data[11], interlace = data[12];
            if (depth != 8 || (color != 2 && color != 6) || compression != 0 || filter != 0 || interlace != 0) {
                error = "only 8-bit RGB or RGBA, non-interlaced PNGs are supported";
                return false;
            }
            channels = color == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (channels == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "missing or bad image header";
        return false;
    }
    if (!ended || compressed.empty()) {
        error = "truncated";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "the image data does not inflate to its size";
        return false;
    }
    const std::vector<uint8_t> zeros(stride, 0);
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &raw[y * (stride + 1)];
        const uint8_t* previous = y > 0 ? &raw[(y - 1) * (stride + 1) + 1] : zeros.data();
        if (!Unfilter(row[0], row + 1, previous, stride, channels)) {
            error = "unknown row filter";
            return false;
        }
        uint8_t* target = &out.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x)
            std::memcpy(target + x * 4, row + 1 + static_cast<size_t>(x) * channels, channels);
    }
    return true;
}

bool PngReader::Read(const std::filesystem::path& file, Image& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        DebugLog::Error("PngReader: cannot open {}", file.string());
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* error = "";
    if (Decode(bytes, out, error)) return true;
    DebugLog::Error("PngReader: {}: {}", file.string(), error);
    return false;
}

}  // namespace engine
