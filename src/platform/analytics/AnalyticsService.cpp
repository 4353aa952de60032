/*
 * Keeps each event name in memory and, when the running engine has a data folder, appends it to a
 * log file as a line of JSON.
 */
#include "platform/analytics/AnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace platform {

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

std::filesystem::path AnalyticsService::LogFile() {
    engine::Engine* running = engine::Engine::Current();
    if (!running || running->Options().dataDir.empty()) return {};
    return running->Options().dataDir / "analytics.jsonl";
}

std::optional<std::string> AnalyticsService::LogEvent(std::string_view name) {
    events_.emplace_back(name);
    const std::filesystem::path file = LogFile();
    // Having no folder is a normal case, not an error.
    if (file.empty()) return std::nullopt;

    nlohmann::json line = {{"event", name}, {"time", engine::Time::Now()}};
    std::ofstream out(file, std::ios::app);
    if (out) out << line.dump() << '\n';
    // Writes are buffered, so the flush brings a disk error into the stream's state before it is
    // tested.
    out.flush();
    if (!out) return "cannot append to " + file.string();
    return std::nullopt;
}

}  // namespace platform
