/*
 * Follows an analytics event from the call to its three destinations: the in-memory list, one JSON
 * line in the data folder's file, and the log. Spaces are replaced before the name reaches any of
 * them. The list is filled even when the file cannot be written, while the ordinary log line
 * appears only if the append did not fail. The service is shared between tests, so the fixture
 * clears its list first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/DebugLog.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/CustomAnalytics.h"
#include "support/EngineTest.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using platform::AnalyticsService;
using platform::CustomAnalytics;

// Parses one JSON object per line. A file that does not exist gives an empty list, while a blank
// or broken line makes the parser throw.
std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class CustomAnalyticsTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsService::Instance().Clear();
    }
};

TEST_F(CustomAnalyticsTest, SpacesBecomeUnderscoresInTheEventTheLogAndTheFile) {
    struct Case {
        const char* given;
        const char* sent;
    };
    // Each space becomes one underscore, with no trimming or merging: the double space gives two,
    // and the outer spaces give one at each end.
    const Case cases[] = {{"Main Menu Play", "Main_Menu_Play"}, {"User_Started_4", "User_Started_4"},
                          {" Garage  Video ", "_Garage__Video_"}};
    for (const Case& c : cases) CustomAnalytics::LogDesignEvent(c.given);

    const std::vector<std::string> expected = {"Main_Menu_Play", "User_Started_4", "_Garage__Video_"};
    EXPECT_EQ(AnalyticsService::Instance().Events(), expected);
    auto lines = FileLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i]);
        EXPECT_TRUE(lines[i]["time"].is_number());
        EXPECT_EQ(DebugLog::Count("Analytics: " + expected[i], LogLevel::Info), 1u);
    }
}

TEST_F(CustomAnalyticsTest, EachLineCarriesTheGameTimeOfItsEvent) {
    NewScene();
    RunGameSeconds(0.5);
    CustomAnalytics::LogDesignEvent("Pause");
    auto lines = FileLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Half a second of game time was run before the event, so its line must carry 0.5.
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.5, 1e-6);
}

TEST_F(CustomAnalyticsTest, AFailedAppendLogsTheErrorLineOnly) {
    std::filesystem::create_directories(dataDir_ / "analytics.jsonl");  // a folder where the file should be
    CustomAnalytics::LogDesignEvent("Level Fail");
    EXPECT_EQ(DebugLog::Count("Analytics: Error in Analytics: cannot append to", LogLevel::Error), 1u);
    // The usual line is missing after a failure, so it must be written after the append and not
    // before.
    EXPECT_EQ(DebugLog::Count("Analytics: Level_Fail"), 0u);
    EXPECT_EQ(AnalyticsService::Instance().Events(), std::vector<std::string>{"Level_Fail"});
}

TEST_F(CustomAnalyticsTest, WithoutADataFolderEventsStayInMemory) {
    // The old engine is destroyed before the new one is built; a plain assignment would construct
    // the second while the first still existed.
    engine_.reset();
    engine::EngineOptions options;
    // The data folder is left unset on purpose, so the service has no place for its file.
    options.assetDir = assetDir_;
    engine_ = std::make_unique<engine::Engine>(options);

    CustomAnalytics::LogDesignEvent("Main Menu Play");

    EXPECT_EQ(AnalyticsService::Instance().Events(), std::vector<std::string>{"Main_Menu_Play"});
    EXPECT_TRUE(AnalyticsService::LogFile().empty());
    // The folder of the first engine still exists, so this also shows that events do not keep
    // going there.
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "analytics.jsonl"));
    EXPECT_EQ(DebugLog::Count("Analytics: Main_Menu_Play", LogLevel::Info), 1u);
}

}  // namespace
