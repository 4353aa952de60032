#include "engine/scene/JsonDocument.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace engine {

bool JsonDocument::ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code why;
    auto status = std::filesystem::status(file, why);
    if (why) return error = "cannot read the file (" + why.message() + ")", false;
    if (!std::filesystem::is_regular_file(status)) return error = "cannot read the file (not a regular file)", false;
    std::uintmax_t size = std::filesystem::file_size(file, why);
    if (why) return error = "cannot read the file (" + why.message() + ")", false;
    if (size > kMaxFileBytes)
        return error = fmt::format("the file is {} bytes, more than the {} a game file may have", size, kMaxFileBytes),
               false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "cannot read the file", false;
    text.assign(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));   // it may have shrunk since
    if (in.bad()) return error = "cannot read the file", false;
    return true;
}

int JsonDocument::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonDocument::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    if (NestingDepth(text, kMaxNesting) > kMaxNesting)
        return error = fmt::format("malformed JSON: nested deeper than {} levels", kMaxNesting), false;
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number no double holds (1e400), ...
        error = std::string("malformed JSON: ") + e.what();
    }
    return false;
}

}  // namespace engine
