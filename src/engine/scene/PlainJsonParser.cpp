/*
 * A recursive descent parser over a pair of pointers: at_ only moves forward, and each successful
 * step leaves it just past what it consumed. Value picks the function for a value from its first
 * character, and Object and Array call Value again for their contents, building each one in place
 * inside its parent. The first false goes straight up to Parse with no message and no cleanup, so
 * out may then hold part of a tree.
 */
#include "engine/scene/PlainJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

using nlohmann::json;

bool PlainJsonParser::Parse(std::string_view text, int maxNesting, json& out) {
    PlainJsonParser parser(text, maxNesting);
    parser.SkipSpace();
    if (!parser.Value(out, 0)) return false;
    parser.SkipSpace();
    // Anything left after the one value, as in "1 2", declines the whole text.
    return parser.at_ == parser.end_;
}

void PlainJsonParser::SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
}

bool PlainJsonParser::Value(json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
    // Depth counts open containers, so with a limit of 2 [[1]] is accepted and [[[1]]] is
    // declined, while a bare number passes even at 0.
    case '{': return Object(out, depth + 1);
    case '[': return Array(out, depth + 1);
    case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
    }
    // The comma expression makes the assignment yield true whatever value was stored, which false
    // and null need.
    case 't': return Literal("true") && (out = true, true);
    case 'f': return Literal("false") && (out = false, true);
    case 'n': return Literal("null") && (out = nullptr, true);
    default: return Number(out);
    }
}

bool PlainJsonParser::Object(json& out, int depth) {
    if (depth > maxNesting_) return false;
    ++at_;
    out = json::value_t::object;
    auto& object = *out.get_ptr<json::object_t*>();
    SkipSpace();
    if (at_ != end_ && *at_ == '}') return ++at_, true;
    // Reused for each member: the move below leaves it unspecified, but String clears it before
    // filling it again.
    std::string key;
    while (true) {
        // After a comma this also turns down a closing brace, so {"a":1,} is declined.
        if (at_ == end_ || *at_ != '"' || !String(key)) return false;
        SkipSpace();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        SkipSpace();
        // A repeated key keeps its last value, as the library's tree does.
        if (!Value(object[std::move(key)], depth)) return false;
        SkipSpace();
        if (at_ == end_) return false;
        if (*at_ == '}') return ++at_, true;
        if (*at_ != ',') return false;
        ++at_;
        SkipSpace();
    }
}

bool PlainJsonParser::Array(json& out, int depth) {
    if (depth > maxNesting_) return false;
    ++at_;
    out = json::value_t::array;
    auto& array = *out.get_ptr<json::array_t*>();
    SkipSpace();
    if (at_ != end_ && *at_ == ']') return ++at_, true;
    while (true) {
        // The reference stays good during the call, because nested values grow only the new
        // element and not this array.
        if (!Value(array.emplace_back(), depth)) return false;
        SkipSpace();
        if (at_ == end_) return false;
        if (*at_ == ']') return ++at_, true;
        if (*at_ != ',') return false;
        ++at_;
        SkipSpace();
    }
}

bool PlainJsonParser::String(std::string& out) {
    ++at_;  // the opening quote
    out.clear();
    // Plain characters are copied in runs, not one by one. For a\nb, "a" is appended at the
    // backslash, then the newline, and the run restarts at b, which the closing quote appends.
    const char* run = at_;
    while (at_ != end_) {
        // Where char is signed, bytes above 127 would be negative and look like control bytes;
        // unsigned keeps both range tests true to the byte.
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') {
            out.append(run, at_);
            ++at_;
            return true;
        }
        if (c < 0x20 || c > 0x7f) return false;  // control bytes are errors; UTF-8 is left to the library
        if (c != '\\') {
            ++at_;
            continue;
        }
        out.append(run, at_);
        if (++at_ == end_) return false;
        switch (*at_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and bad escapes
        }
        run = ++at_;
    }
    return false;
}

// JSON's grammar checked here, the value converted by from_chars: correctly rounded like the
// library's strtod. An integer without fraction or exponent is unsigned unless negative.
bool PlainJsonParser::Number(json& out) {
    const char* start = at_;
    const char* p = at_;
    auto digits = [&] {
        const char* from = p;
        while (p != end_ && *p >= '0' && *p <= '9') ++p;
        return p != from;
    };
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_) return false;
    // A leading zero stands alone: 012 stops after the 0, and the caller then meets 1 where it
    // needs a comma, a bracket or the end.
    if (*p == '0') ++p;
    else if (!digits()) return false;
    bool integer = true;
    if (p != end_ && *p == '.') {
        ++p;
        if (!digits()) return false;
        integer = false;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end_ && (*p == '+' || *p == '-')) ++p;
        if (!digits()) return false;
        integer = false;
    }
    at_ = p;
    if (integer && negative) {
        std::int64_t value = 0;
        // The sign is part of the range, so -9223372036854775808 still fits; one lower is
        // declined.
        auto [end, why] = std::from_chars(start, p, value);
        if (why != std::errc() || end != p) return false;
        out = value;
        return true;
    }
    if (integer) {
        std::uint64_t value = 0;
        // The largest value taken is 18446744073709551615; one more reports out of range and
        // declines.
        auto [end, why] = std::from_chars(start, p, value);
        if (why != std::errc() || end != p) return false;
        out = value;
        return true;
    }
    double value = 0;
    auto [end, why] = std::from_chars(start, p, value);
    // Reached with a fraction or an exponent, so 1e2 becomes the double 100 and not an integer;
    // 1e400 is out of range and declines.
    if (why != std::errc() || end != p || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool PlainJsonParser::Literal(std::string_view word) {
    // The length is tested first, so the view never reaches past the end. Only the word itself is
    // matched: for truex the caller stops at the x.
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
}

}  // namespace engine
