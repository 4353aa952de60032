/*
 * Walks the chunks of a binary glTF file, parses the JSON one and turns accessors into plain float
 * arrays. Open has to succeed first: it sets the JSON tree and the pointer and size of the binary
 * data, against which ViewBytes and ReadFloats check their ranges. Both find their bytes by
 * following indices through the tree. The static lookups hand back a fallback for a missing or
 * mistyped value, and required fields use -1 so that the range checks refuse it.
 */
#include "engine/render/GlbFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/scene/JsonDocument.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

// glTF's component types.
constexpr int kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126;

// Copied with memcpy because the bytes may sit at any alignment. The value takes the host's byte
// order, which matches the file on little-endian machines.
uint32_t Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int ComponentBytes(int type) {
    switch (type) {
    case 5120: case 5121: return 1;
    case 5122: case 5123: return 2;
    case 5125: case 5126: return 4;
    default: return 0;
    }
}

int ComponentsOf(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4" || type == "MAT2") return 4;
    if (type == "MAT3") return 9;
    if (type == "MAT4") return 16;
    return 0;
}

// Leaves `out` untouched on failure. Unsigned values are tested first because the library also
// counts them as integers, and reading 2^64-1 as signed would turn it into -1. A number written as
// 3.0 is a float and is refused.
bool IntOf(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > uint64_t(std::numeric_limits<int>::max())) return false;
        out = int(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = int(i);
    return true;
}

// Static objects, so Object and Array can return a reference that outlives the call.
const json& Empty(json::value_t kind) {
    static const json object = json::object(), array = json::array();
    return kind == json::value_t::object ? object : array;
}

}  // namespace

bool GlbFile::Open(const uint8_t* bytes, size_t size, std::string& error) {
    // 20 bytes is the 12-byte file header plus one 8-byte chunk header.
    if (size < 20 || Word(bytes) != kMagic) return error = "not a glTF binary", false;
    if (Word(bytes + 4) != 2) return error = "not glTF 2.0", false;
    // Bytes after the declared length are ignored, and a declared length beyond the real size
    // cannot lead the loop past the buffer.
    const size_t length = std::min<size_t>(Word(bytes + 8), size);
    size_t at = 12;
    bool haveJson = false;
    while (at + 8 <= length) {
        const size_t chunk = Word(bytes + at), type = Word(bytes + at + 4);
        at += 8;
        // Subtracting cannot wrap, since the loop condition leaves `at` no greater than `length`.
        if (chunk > length - at) return error = "a chunk runs past the end of the file", false;
        if (!haveJson) {
            if (type != kJsonChunk) return error = "the first chunk is not JSON", false;
            const std::string_view text(reinterpret_cast<const char*>(bytes + at), chunk);
            if (!JsonDocument::Parse(text, json_, error)) return false;
            if (!json_.is_object()) return error = "the JSON chunk is not an object", false;
            haveJson = true;
        } else if (type == kBinChunk && !bin_) {
            bin_ = bytes + at;
            binSize_ = chunk;
        }
        // Chunks start on 4-byte boundaries, so a 5-byte chunk advances by 8. This may step past
        // `length`, which simply ends the loop.
        at += (chunk + 3) & ~size_t(3);
    }
    if (!haveJson) return error = "no JSON chunk", false;
    // Buffer 0 is the binary chunk; one that names a file or data elsewhere is not read.
    const json* buffer = Element(json_, "buffers", 0);
    if (buffer && buffer->contains("uri")) return error = "a buffer outside the file", false;
    if (buffer) {
        // A missing byteLength reads as -1 and is refused.
        const int declared = Int(*buffer, "byteLength", -1);
        if (declared < 0 || size_t(declared) > binSize_) return error = "the buffer is longer than the binary chunk", false;
        // Drops the chunk's padding: a 10-byte buffer in a 12-byte chunk leaves 10 readable bytes.
        binSize_ = size_t(declared);
    } else {
        bin_ = nullptr, binSize_ = 0;
    }
    return true;
}

// On success `data` points into the bytes given to Open, with no copy made. On failure both
// outputs keep their old values.
bool GlbFile::ViewBytes(int viewIndex, const uint8_t*& data, size_t& size) const {
    const json* view = Element(json_, "bufferViews", viewIndex);
    if (!view || Int(*view, "buffer", -1) != 0) return false;
    const int offset = Int(*view, "byteOffset", 0), length = Int(*view, "byteLength", -1);
    // The length is compared with what remains after the offset, so no sum can overflow: with 100
    // bytes, offset 90 and length 20, 20 exceeds 10 and the view is refused.
    if (offset < 0 || length < 0 || size_t(offset) > binSize_ || size_t(length) > binSize_ - size_t(offset)) return false;
    data = bin_ + offset;
    size = size_t(length);
    return true;
}

bool GlbFile::ReadFloats(int accessorIndex, int components, std::vector<float>& out) const {
    const json* accessor = Element(json_, "accessors", accessorIndex);
    if (!accessor) return false;
    const int viewIndex = Int(*accessor, "bufferView", -1);
    const json* view = Element(json_, "bufferViews", viewIndex);
    if (!view || Int(*view, "buffer", -1) != 0) return false;
    const int have = ComponentsOf(String(*accessor, "type"));
    const int componentType = Int(*accessor, "componentType", 0);
    const int size = ComponentBytes(componentType);
    if (have <= 0 || size <= 0) return false;
    const int declaredStride = Int(*view, "byteStride", 0);
    // An absent stride, or one that is no multiple of the component size, means tightly packed:
    // float VEC3 elements then lie 12 bytes apart.
    const size_t stride = declaredStride > 0 && declaredStride % size == 0 ? size_t(declaredStride) : size_t(have * size);
    const int viewOffset = Int(*view, "byteOffset", 0), accessorOffset = Int(*accessor, "byteOffset", 0);
    const int count = Int(*accessor, "count", -1);
    if (viewOffset < 0 || accessorOffset < 0 || count < 0) return false;
    const size_t start = size_t(viewOffset) + size_t(accessorOffset);
    const size_t element = size_t(have * size);
    // Only the last element needs checking, and dividing avoids overflow in count * stride. With
    // 100 bytes, start 10, element 12 and stride 16, 78 / 16 gives 4, so five elements fit (the
    // last ends at 86) and a sixth would not.
    if (count > 0 && (start > binSize_ || element > binSize_ - start || size_t(count - 1) > (binSize_ - start - element) / stride))
        return false;
    const bool normalized = Bool(*accessor, "normalized", false);
    // Zero-filled, so components the file lacks stay 0: a VEC3 read with four components gets 0 as
    // its fourth. Surplus file components are skipped by the inner loop.
    out.assign(size_t(count) * size_t(components), 0.0f);
    for (size_t i = 0; i < size_t(count); ++i) {
        const uint8_t* p = bin_ + start + stride * i;
        for (int c = 0; c < std::min(have, components); ++c) {
            const uint8_t* q = p + c * size;
            float value = 0;
            switch (componentType) {
            case kFloat: std::memcpy(&value, q, 4); break;
            case kUnsignedByte: value = normalized ? *q / 255.0f : *q; break;
            case kUnsignedShort: {
                uint16_t v;
                std::memcpy(&v, q, 2);
                value = normalized ? v / 65535.0f : v;
                break;
            }
            case kUnsignedInt: {
                uint32_t v;
                std::memcpy(&v, q, 4);
                value = static_cast<float>(v);
                break;
            }
            // Signed bytes and shorts have a size but no conversion, so they end here. `out` is
            // already resized by then; callers must ignore it on false.
            default: return false;
            }
            out[i * size_t(components) + size_t(c)] = value;
        }
    }
    return true;
}

// Negative indices give null, so a missing reference read as -1 needs no separate test. The
// pointer is into the tree and lasts only as long as it does.
const json* GlbFile::Element(const json& object, const char* key, int index) {
    const json& array = Array(object, key);
    return index >= 0 && size_t(index) < array.size() ? &array[size_t(index)] : nullptr;
}

const json& GlbFile::Object(const json& object, const char* key) {
    if (object.is_object())
        if (auto it = object.find(key); it != object.end() && it->is_object()) return *it;
    return Empty(json::value_t::object);
}

const json& GlbFile::Array(const json& object, const char* key) {
    if (object.is_object())
        if (auto it = object.find(key); it != object.end() && it->is_array()) return *it;
    return Empty(json::value_t::array);
}

int GlbFile::Int(const json& object, const char* key, int fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    int value = fallback;
    return it != object.end() && IntOf(*it, value) ? value : fallback;
}

bool GlbFile::Bool(const json& object, const char* key, bool fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string GlbFile::String(const json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One entry of another type empties the whole result, so positions never shift. The caller cannot
// tell that from a missing key.
std::vector<double> GlbFile::Numbers(const json& object, const char* key) {
    std::vector<double> out;
    for (const json& v : Array(object, key)) {
        if (!v.is_number()) return {};
        out.push_back(v.get<double>());
    }
    return out;
}

std::vector<int> GlbFile::Ints(const json& object, const char* key) {
    std::vector<int> out;
    for (const json& v : Array(object, key)) {
        // The new slot is filled in place; a value that is not an int discards the whole list.
        if (!IntOf(v, out.emplace_back())) return {};
    }
    return out;
}

}  // namespace engine
