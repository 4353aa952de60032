/*
 * Turns each message into a LogLine, copying the payload text; err and above become Error, the
 * rest Info.
 */
#include "engine/log/CaptureSink.h"

namespace engine {

void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
    LogLevel level = msg.level >= spdlog::level::err ? LogLevel::Error : LogLevel::Info;
    lines_.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
}

}  // namespace engine
