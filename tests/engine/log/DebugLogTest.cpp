/*
 * Checks the static log: formatting, escaping, searching, clearing and echoing. Info and Error
 * append lines with their level to one captured list, which Captured, Count and Contains then
 * read. That list and the echo switch are shared by the whole process, so the fixture empties the
 * list around each test and leaves the echo off.
 */
#include "engine/log/DebugLog.h"

#include <gtest/gtest.h>

#include <string>


namespace engine {
namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLog::ClearCaptured(); }
    void TearDown() override {
        // Done here and not only in the echo test, so that a test that stops early cannot leave
        // later ones printing.
        DebugLog::SetEcho(false);
        DebugLog::ClearCaptured();
    }
};

TEST_F(DebugLogTest, KeepsLinesInOrderWithTheirLevels) {
    DebugLog::Info("parking level or not :");
    DebugLog::Error("fare {} for {}", 12, std::string("Ann"));
    DebugLog::Info("{:.2f} km in {} stops", 2.5, 3);

    const std::vector<LogLine>& lines = DebugLog::Captured();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "parking level or not :");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].text, "fare 12 for Ann");
    EXPECT_EQ(lines[2].level, LogLevel::Info);
    EXPECT_EQ(lines[2].text, "2.50 km in 3 stops");
}

// With no arguments to fill in, the text is data and not a format string. Formatting would turn
// {{street}} into {street}, and {0} or {:x} would ask for an argument that is not there.
TEST_F(DebugLogTest, TextWithoutArgumentsIsTakenVerbatim) {
    std::string fromData = "sign {A} on {{street}}";
    const char* fromPointer = "{0}";
    DebugLog::Info(fromData);
    DebugLog::Error(fromPointer);
    DebugLog::Info(std::string_view("{:x}"));

    const std::vector<LogLine>& lines = DebugLog::Captured();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, fromData);
    EXPECT_EQ(lines[1].text, "{0}");
    EXPECT_EQ(lines[2].text, "{:x}");
}

// A raw line break inside a value could pass for a separate log entry, such as a false "[error]"
// line. Line breaks and tabs therefore become two-character escapes, and other control bytes \x
// with two hex digits.
TEST_F(DebugLogTest, OutsideTextCannotBreakItsLine) {
    struct Case {
        std::string outside;
        std::string logged;
    };
    using namespace std::string_literals;
    // The s suffix on the "nul" row builds a std::string of the full literal length; as a plain C
    // string it would end at the embedded zero byte.
    const Case cases[] = {
        {"http://x/\n[error] forged", "http://x/\\n[error] forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"nul\0bell\a del\x7f"s, "nul\\x00bell\\x07 del\\x7f"},
        {"Zürich {0} \\n", "Zürich {0} \\n"},   // printable text, UTF-8 and a literal backslash stay as they are
    };
    for (const Case& c : cases) {
        DebugLog::ClearCaptured();
        // The same text takes three routes: as an argument, as the whole message, and straight
        // through Escape. All must agree, and the {0} in the last row must survive being an
        // argument.
        DebugLog::Error("Web page not opened: \"{}\"", c.outside);
        DebugLog::Info(c.outside);
        ASSERT_EQ(DebugLog::Captured().size(), 2u);
        EXPECT_EQ(DebugLog::Captured()[0].text, "Web page not opened: \"" + c.logged + "\"");
        EXPECT_EQ(DebugLog::Captured()[1].text, c.logged);
        EXPECT_EQ(DebugLog::Escape(c.outside), c.logged);
    }
}

TEST_F(DebugLogTest, ContainsAndCountMatchSubstringsAndLevels) {
    DebugLog::Info("taxi 7 parked");
    DebugLog::Error("taxi 7 crashed");
    DebugLog::Info("taxi 12 parked");

    struct Case {
        std::string_view substring;
        std::optional<LogLevel> level;
        size_t count;
    };
    // A case without a level counts both levels. Matching is case-sensitive, and the empty
    // substring is found in every line, hence 3.
    const Case cases[] = {
        {"taxi 7", {}, 2},
        {"taxi 7", LogLevel::Error, 1},
        {"parked", LogLevel::Info, 2},
        {"parked", LogLevel::Error, 0},
        {"", {}, 3},
        {"TAXI", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DebugLog::Count(c.substring, c.level), c.count) << c.substring;
        // Contains is called with no level, so it can be compared only with the cases that have
        // none.
        if (!c.level) {
            EXPECT_EQ(DebugLog::Contains(c.substring), c.count > 0) << c.substring;
        }
    }
}

TEST_F(DebugLogTest, ClearForgetsEarlierLinesAndKeepsCapturing) {
    DebugLog::Error("before");
    DebugLog::ClearCaptured();
    EXPECT_TRUE(DebugLog::Captured().empty());
    EXPECT_FALSE(DebugLog::Contains("before"));

    // Clearing drops the old lines but does not stop the capture: the next line becomes entry 0.
    DebugLog::Info("after");
    ASSERT_EQ(DebugLog::Captured().size(), 1u);
    EXPECT_EQ(DebugLog::Captured()[0].text, "after");
}

// Echoed lines go to stderr, so stdout keeps only what the program itself prints (the autoplay
// summary, the narration, the trace).
TEST_F(DebugLogTest, EchoPrintsTaggedLinesToStderrOnlyWhileOn) {
    DebugLog::Info("silent before");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    DebugLog::SetEcho(true);
    EXPECT_TRUE(DebugLog::Echo());
    DebugLog::Info("meter on");
    DebugLog::Error("meter {}", "jammed");
    DebugLog::SetEcho(false);
    DebugLog::Info("silent after");
    // The exact text shows that only the two lines logged while the echo was on were printed, each
    // tagged with its level in brackets.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] meter on\n[error] meter jammed\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(DebugLog::Echo());
    EXPECT_EQ(DebugLog::Captured().size(), 4u);   // echo or not, everything is captured
}

}  // namespace
}  // namespace engine
