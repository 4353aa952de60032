#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's analytics sink, kept local: every event is remembered for the run and appended as
// one JSON line {"event": name, "time": game seconds} to <data dir>/analytics.jsonl. With no data
// folder (benchmarks, memory-only runs) events stay in memory only.
class AnalyticsService {
public:
    static AnalyticsService& Instance();

    // Records `name`; returns an error message when the line could not be appended to the file
    // (the event is still kept in memory).
    std::optional<std::string> LogEvent(std::string_view name);

    const std::vector<std::string>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // The file of the running engine's data folder; empty when memory-only.
    static std::filesystem::path LogFile();

private:
    AnalyticsService() = default;

    std::vector<std::string> events_;
};

}  // namespace platform
