#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One command of a scenario script: its words, with quoted strings already unquoted.
struct ScenarioCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// A scenario script: a plain text file, one command a line, `#` comments, double-quoted strings
// (with \" and \\ inside). Parsing checks every command's name and arguments up front, so a
// malformed script is refused before anything runs.
class ScenarioScript {
public:
    static bool Parse(const std::string& text, std::vector<ScenarioCommand>& out, std::string& error);
    static bool Load(const std::filesystem::path& file, std::vector<ScenarioCommand>& out, std::string& error);
    // A calendar date written YYYY-MM-DD, as days since 1970-01-01; nothing for a date that does
    // not exist (2026-02-30) or another spelling.
    static std::optional<int> ParseDay(std::string_view text);
};

}  // namespace app
