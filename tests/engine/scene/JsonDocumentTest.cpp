#include "engine/scene/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonDocumentTest, CountsNestingOutsideStringsAndRefusesTooDeep) {
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"1", 0},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"({"brackets in text": "[[[{{{\"]]]"})", 1},   // quoted, and an escaped quote inside
        {std::string(300, '['), JsonDocument::kMaxNesting + 1},   // stops counting past the limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonDocument::NestingDepth(c.text, JsonDocument::kMaxNesting), c.depth) << c.text.substr(0, 40);

    nlohmann::json out;
    std::string error;
    std::string deep = std::string(JsonDocument::kMaxNesting + 1, '[') + std::string(JsonDocument::kMaxNesting + 1, ']');
    EXPECT_FALSE(JsonDocument::Parse(deep, out, error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    std::string allowed = std::string(JsonDocument::kMaxNesting, '[') + std::string(JsonDocument::kMaxNesting, ']');
    EXPECT_TRUE(JsonDocument::Parse(allowed, out, error)) << error;
}

TEST(JsonDocumentTest, EveryLibraryErrorIsAMessage) {
    for (const char* text : {"[1e400]", R"({"a": )", "\xff\xfe", "[1, 2,]", ""}) {
        nlohmann::json out;
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(text, out, error)) << text;
        EXPECT_EQ(error.rfind("malformed JSON: ", 0), 0u) << text << ": " << error;
    }
}

}  // namespace
}  // namespace engine
