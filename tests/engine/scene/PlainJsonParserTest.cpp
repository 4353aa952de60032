#include "engine/scene/PlainJsonParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/JsonDocument.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kDepth = JsonDocument::kMaxNesting;

// Equal values of equal kinds all the way down: the library's == holds 1 (unsigned) equal to 1
// (signed) and 1.0, but a field reader tells them apart.
bool SameTree(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::optional<json> LibraryTree(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

TEST(PlainJsonParserTest, BuildsTheLibrarysTreeOrDeclines) {
    struct Case {
        std::string text;
        bool plain;  // taken by the plain parser
    };
    const Case cases[] = {
        {R"({"a": [1, -2, 3.5, -0, -0.0, 1e3, 2E-2, true, false, null], "b": {}, "c": []})", true},
        {"  \r\n\t[ 0 , \"\" ]\n", true},
        {"18446744073709551615", true},        // the largest unsigned
        {"-9223372036854775808", true},        // the smallest signed
        {"18446744073709551616", false},       // past it: the library makes it a double
        {"-9223372036854775809", false},
        {"[1e-400]", false},                   // underflows to 0 in the library
        {"0.1234567890123456789", true},
        {R"({"k": 1, "k": {"deep": [2]}})", true},   // the last of a repeated key
        {R"(["quote \" slash \\ \/ \b\f\n\r\t"])", true},
        {R"(["\u00e9"])", false},
        {"[\"caf\xc3\xa9\"]", false},
        {"\xef\xbb\xbf{}", false},             // a byte order mark
        // Refused by the library too.
        {"", false}, {"  ", false}, {"[1e400]", false}, {"01", false}, {"[1.]", false}, {"[.5]", false},
        {"[-]", false}, {"[+1]", false}, {"truex", false}, {"nul", false}, {"[1, 2,]", false}, {"[1 2]", false},
        {R"({"a" 1})", false}, {R"({"a": 1,})", false}, {R"({a: 1})", false}, {"[\"tab\there\"]", false},
        {R"(["\x"])", false}, {"[\"open", false}, {"{} {}", false}, {"[\"\xff\"]", false},
    };
    for (const Case& c : cases) {
        json plain;
        const bool taken = PlainJsonParser::Parse(c.text, kDepth, plain);
        EXPECT_EQ(taken, c.plain) << c.text;
        const std::optional<json> library = LibraryTree(c.text);
        if (taken) {
            ASSERT_TRUE(library.has_value()) << c.text;
            EXPECT_TRUE(SameTree(plain, *library)) << c.text << ": " << plain.dump() << " vs " << library->dump();
        }
        // Whatever it declines, the document still reads as the library reads it.
        json out;
        std::string error;
        EXPECT_EQ(JsonDocument::Parse(c.text, out, error), library.has_value()) << c.text << ": " << error;
        if (library) {
            EXPECT_TRUE(SameTree(out, *library)) << c.text;
        }
    }
}

TEST(PlainJsonParserTest, DeclinesNestingPastTheLimit) {
    json out;
    EXPECT_TRUE(PlainJsonParser::Parse(std::string(kDepth, '[') + std::string(kDepth, ']'), kDepth, out));
    EXPECT_FALSE(PlainJsonParser::Parse(std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']'), kDepth, out));
    EXPECT_FALSE(PlainJsonParser::Parse(std::string(kDepth, '[') + "{}" + std::string(kDepth, ']'), kDepth, out));
}

TEST(PlainJsonParserTest, EveryCommittedJsonFileTakesThePlainPathToTheSameTree) {
    bool sawGamePlay = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CITYCAB_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::string text, error;
        ASSERT_TRUE(JsonDocument::ReadFile(entry.path(), text, error)) << entry.path() << ": " << error;
        json plain;
        ASSERT_TRUE(PlainJsonParser::Parse(text, kDepth, plain)) << entry.path();
        const std::optional<json> library = LibraryTree(text);
        ASSERT_TRUE(library.has_value()) << entry.path();
        EXPECT_TRUE(SameTree(plain, *library)) << entry.path();
        sawGamePlay = sawGamePlay || entry.path().filename() == "GamePlay.scene.json";
    }
    EXPECT_TRUE(sawGamePlay);  // the walk reached the scenes
}

}  // namespace
}  // namespace engine
