#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A glTF 2.0 binary (.glb) opened for reading: its JSON chunk parsed into a tree, its binary
// chunk a view of the caller's bytes, which must outlive it. The lookups below answer a default
// for a missing or mistyped key, so a broken file is refused by the reader, never crashes it.
class GlbFile {
public:
    bool Open(const uint8_t* bytes, size_t size, std::string& error);
    const nlohmann::json& Json() const { return json_; }

    // An accessor's elements as floats, `components` per element (normalised integers to 0..1);
    // false when it lies outside the binary chunk or has a type we do not read.
    bool ReadFloats(int accessor, int components, std::vector<float>& out) const;
    // The bytes of a buffer view of the binary chunk.
    bool ViewBytes(int view, const uint8_t*& data, size_t& size) const;

    // The element at `index` of `object[key]` when that is an array holding it, else null.
    static const nlohmann::json* Element(const nlohmann::json& object, const char* key, int index);
    // object[key] when it is an object or an array of the wanted kind, else an empty one.
    static const nlohmann::json& Object(const nlohmann::json& object, const char* key);
    static const nlohmann::json& Array(const nlohmann::json& object, const char* key);
    static int Int(const nlohmann::json& object, const char* key, int fallback);
    static bool Bool(const nlohmann::json& object, const char* key, bool fallback);
    static std::string String(const nlohmann::json& object, const char* key);
    // The numbers of an array (empty when it holds anything else).
    static std::vector<double> Numbers(const nlohmann::json& object, const char* key);
    static std::vector<int> Ints(const nlohmann::json& object, const char* key);

private:
    nlohmann::json json_;
    const uint8_t* bin_ = nullptr;
    size_t binSize_ = 0;
};

}  // namespace engine
