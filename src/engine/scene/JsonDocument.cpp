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

namespace {

// The library's own tree builder, stopping at the first array or object nested deeper than the
// limit: deep input never reaches the recursive walks that follow, and the text is read once.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    DepthLimitedBuilder(nlohmann::json& out, int limit) : json_sax_dom_parser(out, true), limit_(limit) {}

    bool start_object(std::size_t size) { return Deeper() && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Deeper() && json_sax_dom_parser::start_array(size); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }
    bool TooDeep() const { return tooDeep_; }

private:
    bool Deeper() { return ++depth_ <= limit_ || !(tooDeep_ = true); }

    int limit_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

bool JsonDocument::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    out = nullptr;
    try {
        DepthLimitedBuilder builder(out, kMaxNesting);
        if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return true;
        out = nullptr;
        if (builder.TooDeep()) error = fmt::format("malformed JSON: nested deeper than {} levels", kMaxNesting);
        else error = "malformed JSON";
    } catch (const nlohmann::json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number no double holds (1e400), ...
        out = nullptr;
        error = std::string("malformed JSON: ") + e.what();
    }
    return false;
}

}  // namespace engine
