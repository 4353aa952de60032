#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's diagnostics. Every line is kept in memory until ClearCaptured(), so tests and the
// scenario runner can assert on what happened; --log also echoes each line to stderr (on
// Android every line goes to the system log).
class DebugLog {
public:
    // Taken verbatim: braces in the text are not format fields.
    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Only with arguments, so a bare literal always picks the verbatim overload above.
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Info(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Error(fmt::format(format, std::forward<A>(args)...));
    }

    // Control characters as \n, \r, \t, \xNN so outside text stays
    // on its line. Every logged line goes through it; stderr messages should too.
    static std::string Escape(std::string_view text);

    static void SetEcho(bool echo);   // prints "[info] text" / "[error] text", flushed at once
    static bool Echo();

    static const std::vector<LogLine>& Captured();
    static bool Contains(std::string_view substring);
    static size_t Count(std::string_view substring, std::optional<LogLevel> level = {});
    static void ClearCaptured();
};

}  // namespace engine
