#pragma once
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <vector>

#include "engine/log/DebugLog.h"

namespace engine {

// Keeps every line DebugLog sends, unformatted, so tests can read them back.
// DebugLog writes one line at a time, hence the null mutex.
class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    const std::vector<LogLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }   // keeps the capacity: the next run fills it without regrowing

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
