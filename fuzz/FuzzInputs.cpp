/*
 * Hands raw bytes to the code that reads scenes, prefabs, scripts, arguments, settings and models.
 * Inputs that must be files are written to a scratch folder, emptied first, and read back by the
 * ordinary loaders; the others are passed in memory. Rejected input is a normal outcome, so error
 * texts are dropped and the result is 0. Targets that build scenes, play scripts or open a store
 * end by clearing the process-wide records.
 */
#include "FuzzInputs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AllComponents.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/app/Engine.h"
#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/ModelLoader.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "platform/analytics/AnalyticsService.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Waits and frames a played script may ask for: enough to run every command, short enough that
// a run takes milliseconds.
constexpr double kMaxScriptSeconds = 2;
constexpr long kMaxScriptFrames = 120;

// A view, not a copy: it may hold zero bytes, has no terminator and lasts only as long as the
// input.
std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A scratch folder of this process, emptied before each input so one input cannot shape the next.
const fs::path& Scratch() {
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path folder = fs::temp_directory_path() / ("citycab-fuzz-" + std::to_string(getpid()));
    return folder;
}

fs::path FreshScratch() {
    // The error_code overloads do not throw on a file system error, which would otherwise look
    // like a crash caused by the input.
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    fs::create_directories(Scratch() / "scenes", ignored);
    fs::create_directories(Scratch() / "prefabs", ignored);
    return Scratch();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    // Binary mode keeps the bytes exact, and the temporary stream closes here, so the reader finds
    // the whole file.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Memory kept for tests (log lines, events, analytics) would otherwise grow with every input.
void ForgetRecords() {
    engine::DebugLog::ClearCaptured();
    engine::EventTrace::Clear();
    platform::AnalyticsService::Instance().Clear();
}

// Registration comes first so that inputs can reach the components' own code. A null scene is
// accepted, and a built one is destroyed on return, so teardown is exercised too.
void BuildScene(const fs::path& assets, const fs::path& file) {
    app::RegisterAllComponents();
    std::string error;
    std::unique_ptr<engine::Scene> scene = engine::SceneBuilder::Build(file, assets, error);
    ForgetRecords();
}

// Call it only with commands that Parse accepted: arguments are indexed unchecked, and stod throws
// on text that is no number. Both limits are inclusive, so "wait 1.5" with a 0.5 s "wait-for" just
// passes. A sum that is not a number fails the comparison and is refused.
bool ShortEnough(const std::vector<app::ScenarioCommand>& commands) {
    double seconds = 0;
    long frames = 0;
    for (const app::ScenarioCommand& c : commands) {
        if (c.name == "wait" || c.name == "wait-real") seconds += std::stod(c.args[0]);
        // The time of a wait-for is its second argument.
        if (c.name == "wait-for") seconds += std::stod(c.args[1]);
        if (c.name == "frames") frames += std::stol(c.args[0]);
        if (c.name == "back") ++frames;
    }
    return seconds <= kMaxScriptSeconds && frames <= kMaxScriptFrames;
}

}  // namespace

int FuzzInputs::SceneFile(const uint8_t* data, size_t size) {
    fs::path assets = FreshScratch();
    fs::path file = assets / "scenes" / "Fuzz.scene.json";
    WriteFile(file, Text(data, size));
    BuildScene(assets, file);
    return 0;
}

int FuzzInputs::PrefabFile(const uint8_t* data, size_t size) {
    fs::path assets = FreshScratch();
    WriteFile(assets / "prefabs" / "Fuzz.json", Text(data, size));
    fs::path file = assets / "scenes" / "Fuzz.scene.json";
    // Instances the prefab three ways: bare, under a new name, and as a child of another instance.
    WriteFile(file, R"({"objects": [{"prefab": "prefabs/Fuzz.json"}, {"name": "Again", "prefab": "prefabs/Fuzz.json",
                    "children": [{"prefab": "prefabs/Fuzz.json"}]}]})");
    BuildScene(assets, file);
    return 0;
}

int FuzzInputs::ScriptText(const uint8_t* data, size_t size) {
    std::vector<app::ScenarioCommand> commands;
    std::string error;
    app::ScenarioScript::Parse(std::string(Text(data, size)), commands, error);
    return 0;
}

int FuzzInputs::ScriptRun(const uint8_t* data, size_t size) {
    std::vector<app::ScenarioCommand> commands;
    std::string error;
    // Bad or long scripts stop here, before the cost of starting an engine.
    if (!app::ScenarioScript::Parse(std::string(Text(data, size)), commands, error) || !ShortEnough(commands))
        return 0;
    app::RegisterAllComponents();
    engine::EventTrace::SetEnabled(true);
    {
        engine::EngineOptions options;   // the committed assets, a memory-only store
        engine::Engine engine(options);
        app::ScenarioRunner runner(engine);
        runner.Run(commands);
    }
    // Runner and engine are gone by now, so whatever they recorded while closing is cleared as
    // well.
    ForgetRecords();
    return 0;
}

int FuzzInputs::CommandLine(const uint8_t* data, size_t size) {
    // The first word stands for the program name. A newline ends a word, so "a", a blank line and
    // "b" give "a", an empty argument and "b", while a final newline adds nothing.
    std::vector<std::string> words = {"citycab"};
    std::string word;
    for (char c : Text(data, size)) {
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    // Taken only once words is complete, since a growing vector moves its strings and would leave
    // these pointers dangling.
    for (std::string& w : words) argv.push_back(w.data());
    // As in main, argv ends with a null that the count leaves out.
    argv.push_back(nullptr);
    app::RunOptions options;
    std::string error;
    app::CommandLine::Parse(static_cast<int>(words.size()), argv.data(), options, error);
    return 0;
}

// The input is the settings file as found at start; the store must open it or set it aside,
// read what it can and take writes, whatever the bytes.
int FuzzInputs::SettingsFile(const uint8_t* data, size_t size) {
    fs::path folder = FreshScratch();
    fs::path file = folder / "settings.db";
    WriteFile(file, Text(data, size));
    {
        engine::PrefsStore store(file);
        store.GetInt("MyCoins");
        store.GetString("name");
        {
            engine::PrefsTransaction purchase(store);
            // Halving cannot overflow, whatever number the file held. The inner block ends the
            // transaction before the single writes that follow.
            store.SetInt("MyCoins", store.GetInt("MyCoins") / 2);
            store.SetInt("Taxi2Unlocked", 1);
        }
        store.SetString("name", "Ann");
        store.DeleteKey("LevelUnlocked");
        store.Save();
    }
    ForgetRecords();
    return 0;
}

int FuzzInputs::ModelFile(const uint8_t* data, size_t size) {
    engine::Model model;
    std::string error;
    // Read straight from memory, so this target needs no scratch folder.
    engine::ModelLoader::LoadFromMemory(data, size, model, error);
    return 0;
}

}  // namespace fuzz
