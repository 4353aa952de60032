/*
 * Feeds files kept on disk back through the fuzz handlers, taking the name of each folder under
 * crashes as the key into a handler table. Another input for a listed target needs only a file in
 * its folder, while a new target needs a table entry too. A handler passes by returning 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "FuzzInputs.h"

namespace {

namespace fs = std::filesystem;
using Handler = int (*)(const uint8_t*, size_t);

// Every input a fuzz target ever crashed on is kept under fuzz/crashes/TARGET/ and must now
// pass through the same handler without a fault (under the sanitizers in the asan preset).
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"scene", fuzz::FuzzInputs::SceneFile},          {"prefab", fuzz::FuzzInputs::PrefabFile},
        {"script_parse", fuzz::FuzzInputs::ScriptText},  {"script_run", fuzz::FuzzInputs::ScriptRun},
        {"command_line", fuzz::FuzzInputs::CommandLine}, {"settings", fuzz::FuzzInputs::SettingsFile},
        {"model", fuzz::FuzzInputs::ModelFile},
    };
    return handlers;
}

TEST(FuzzReplayTest, EveryKeptInputPassesThroughItsTarget) {
    const fs::path crashes = fs::path(CITYCAB_FUZZ_DIR) / "crashes";
    size_t replayed = 0;
    for (const auto& folder : fs::directory_iterator(crashes)) {
        if (!folder.is_directory()) continue;
        auto handler = Handlers().find(folder.path().filename().string());
        // Stopping here keeps a misnamed folder from being skipped, which would leave its inputs
        // unplayed without notice.
        ASSERT_NE(handler, Handlers().end()) << "no fuzz target named " << folder.path().filename();
        for (const auto& input : fs::directory_iterator(folder.path())) {
            std::ifstream in(input.path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(input.path().string());
            EXPECT_EQ(handler->second(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++replayed;
        }
    }
    // With only empty folders the loops above would check nothing and still pass, so at least one
    // replay is required.
    EXPECT_GT(replayed, 0u) << "nothing kept under " << crashes;
}

}  // namespace
