#include "engine/log/DebugLog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Check.h"

namespace engine {
namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLog::ClearCaptured(); }
    void TearDown() override {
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

TEST_F(DebugLogTest, ContainsAndCountMatchSubstringsAndLevels) {
    DebugLog::Info("taxi 7 parked");
    DebugLog::Error("taxi 7 crashed");
    DebugLog::Info("taxi 12 parked");

    struct Case {
        std::string_view substring;
        std::optional<LogLevel> level;
        size_t count;
    };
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
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] meter on\n[error] meter jammed\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(DebugLog::Echo());
    EXPECT_EQ(DebugLog::Captured().size(), 4u);   // echo or not, everything is captured
}

// The guards under test, each with the line its check sits on.
const int kHalveCheckLine = __LINE__ + 2;
int HalveEven(int value) {
    CC_FAIL_COND_V(value % 2 != 0, -1, "odd value " + std::to_string(value));
    return value / 2;
}

const int kParkCheckLine = __LINE__ + 2;
void Park(bool hasCar, bool& parked) {
    CC_FAIL_COND(!hasCar, "no car to {park}");
    parked = true;
}

TEST_F(DebugLogTest, FailCondReturnsTheSafeValueAndLogsFileAndLine) {
    EXPECT_EQ(HalveEven(4), 2);
    EXPECT_TRUE(DebugLog::Captured().empty());

    EXPECT_EQ(HalveEven(3), -1);
    ASSERT_EQ(DebugLog::Captured().size(), 1u);
    EXPECT_EQ(DebugLog::Captured()[0].level, LogLevel::Error);
    EXPECT_EQ(DebugLog::Captured()[0].text, fmt::format("DebugLogTest.cpp:{}: odd value 3", kHalveCheckLine));
}

TEST_F(DebugLogTest, FailCondLeavesTheFunctionBeforeItsWork) {
    bool parked = false;
    Park(false, parked);
    EXPECT_FALSE(parked);
    ASSERT_EQ(DebugLog::Count("", LogLevel::Error), 1u);
    EXPECT_EQ(DebugLog::Captured()[0].text, fmt::format("DebugLogTest.cpp:{}: no car to {{park}}", kParkCheckLine));

    Park(true, parked);
    EXPECT_TRUE(parked);
    EXPECT_EQ(DebugLog::Captured().size(), 1u);
}

}  // namespace
}  // namespace engine
