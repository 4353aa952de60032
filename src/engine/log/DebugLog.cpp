#include "engine/log/DebugLog.h"

#include <spdlog/logger.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/log/CaptureSink.h"

// A phone has no terminal: there the lines go to the system log (logcat, tag "citycab") from
// the start. Elsewhere they go to stderr with --log, leaving stdout to what the program prints.
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_sinks.h>
#endif

namespace engine {

namespace {

#ifdef __ANDROID__
using EchoSink = spdlog::sinks::android_sink_st;
constexpr bool kEchoByDefault = true;
constexpr const char* kEchoPattern = "%v";   // logcat shows the level itself
std::shared_ptr<EchoSink> MakeEchoSink() { return std::make_shared<EchoSink>("citycab"); }
#else
using EchoSink = spdlog::sinks::stderr_sink_st;
constexpr bool kEchoByDefault = false;
constexpr const char* kEchoPattern = "[%l] %v";
std::shared_ptr<EchoSink> MakeEchoSink() { return std::make_shared<EchoSink>(); }
#endif

struct LogState {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<EchoSink> echo = MakeEchoSink();
    spdlog::logger logger{"citycab", {capture, echo}};
    bool echoOn = kEchoByDefault;

    LogState() {
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::trace);   // an echoed line must be out before a crash or a kill
        echo->set_pattern(kEchoPattern);
        echo->set_level(echoOn ? spdlog::level::trace : spdlog::level::off);
    }
};

// Never destroyed: objects torn down at exit may still report through the log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

void Write(spdlog::level::level_enum level, std::string_view line) {
    // A line is one line: text from outside (a file, an address, an argument) cannot start a
    // forged line of its own. Most lines hold no control character and are passed as they are.
    bool plain = std::none_of(line.begin(), line.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
    std::string escaped = plain ? std::string() : DebugLog::Escape(line);
    std::string_view shown = plain ? line : std::string_view(escaped);
    // The window's start-up workers may report a failure while the main thread does: one line at a time.
    static std::mutex writing;
    std::lock_guard<std::mutex> lock(writing);
    State().logger.log(spdlog::source_loc{}, level, spdlog::string_view_t(shown.data(), shown.size()));
}

}  // namespace

std::string DebugLog::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsControl(byte)) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

void DebugLog::Info(std::string_view line) { Write(spdlog::level::info, line); }
void DebugLog::Error(std::string_view line) { Write(spdlog::level::err, line); }

void DebugLog::SetEcho(bool echo) {
    echo = echo || kEchoByDefault;   // the system log of a phone is never switched off
    State().echoOn = echo;
    State().echo->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

bool DebugLog::Echo() { return State().echoOn; }

const std::vector<LogLine>& DebugLog::Captured() { return State().capture->Lines(); }

bool DebugLog::Contains(std::string_view substring) { return Count(substring) > 0; }

size_t DebugLog::Count(std::string_view substring, std::optional<LogLevel> level) {
    size_t count = 0;
    for (const LogLine& line : Captured()) {
        if (level && line.level != *level) continue;
        if (line.text.find(substring) != std::string::npos) ++count;
    }
    return count;
}

void DebugLog::ClearCaptured() { State().capture->Clear(); }

}  // namespace engine
