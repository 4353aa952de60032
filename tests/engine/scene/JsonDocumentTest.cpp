/*
 * Checks the errors of the JSON reader: nesting past its limit is refused with a message of its
 * own, and other malformed text comes back as a message instead of an exception.
 */
#include "engine/scene/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Nested(2, "1") gives "[[1]]", so the depth is that of the brackets plus whatever the inner text
// adds.
std::string Nested(int depth, const char* inside = "") {
    return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonDocumentTest, RefusesNestingPastTheLimitButNotBracketsInText) {
    constexpr int kLimit = JsonDocument::kMaxNesting;
    struct Case {
        std::string text;
        bool parses;
    };
    // With kLimit - 1 brackets, one object inside lands exactly on the limit and a second one
    // within it goes past.
    const Case cases[] = {
        {"1", true},
        {R"({"a": [1, {"b": []}]})", true},
        {Nested(kLimit), true},
        {Nested(kLimit - 1, R"({"brackets in text": "[[[{{{\"]]]"})"), true},   // quoted, an escaped quote inside
        {Nested(kLimit + 1), false},
        {Nested(kLimit - 1, R"({"a": {}})"), false},   // objects count as arrays do
        {std::string(200000, '['), false},             // refused long before the missing ends
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(JsonDocument::Parse(c.text, out, error), c.parses) << c.text.substr(0, 40) << ": " << error;
        if (!c.parses) {
            EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
            EXPECT_TRUE(out.is_null());
        }
    }
}

TEST(JsonDocumentTest, EveryLibraryErrorIsAMessage) {
    for (const char* text : {"[1e400]", R"({"a": )", "\xff\xfe", "[1, 2,]", ""}) {
        nlohmann::json out;
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(text, out, error)) << text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("malformed JSON: ", 0), 0u) << text << ": " << error;
    }
}

}  // namespace
}  // namespace engine
