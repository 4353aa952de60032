#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses the JSON our generators write (ASCII strings with the simple escapes, integers that fit
// 64 bits, finite doubles) straight into a tree, several times faster than the library's lexer,
// which tracks lines and keeps every token's text for its messages. It declines anything else
// (a syntax error, a \u escape, a byte above 127, a number out of range, nesting deeper than
// `maxNesting`) and then leaves the parse to the library, which gives the exact message: so
// whatever it builds is the tree the library would have built, number kinds included.
class PlainJsonParser {
public:
    // True with `out` holding the value; false (with `out` in no useful state) when declined.
    static bool Parse(std::string_view text, int maxNesting, nlohmann::json& out);

private:
    PlainJsonParser(std::string_view text, int maxNesting) : at_(text.data()), end_(text.data() + text.size()), maxNesting_(maxNesting) {}

    bool Value(nlohmann::json& out, int depth);
    bool Object(nlohmann::json& out, int depth);
    bool Array(nlohmann::json& out, int depth);
    bool String(std::string& out);
    bool Number(nlohmann::json& out);
    bool Literal(std::string_view word);
    void SkipSpace();

    const char* at_;
    const char* end_;
    int maxNesting_;
};

}  // namespace engine
