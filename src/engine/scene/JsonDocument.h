#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses the game's JSON files (scenes, prefabs) so that no file, however made, can
// crash the game: a bounded size, a bounded nesting depth (deep nesting would overflow the stack
// in the recursive walks that follow), and every exception of the JSON library turned into one
// message.
class JsonDocument {
public:
    static constexpr int kMaxNesting = 256;                  // our files nest about 15 deep
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;  // our largest is under 300 kB

    // A regular file of at most kMaxFileBytes; devices, folders and pipes are refused unread.
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);
    // One JSON value nested at most kMaxNesting deep; on failure `error` says why, with the line
    // and column where the parser gives them.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
};

}  // namespace engine
