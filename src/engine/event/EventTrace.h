#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Optional record of every event raise, one line "event Hub.Event args..." each, in raise order.
// Off by default: a raise then costs one predictable branch and allocates nothing.
class EventTrace {
public:
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool on) { enabled_ = on; }
    static void SetEcho(bool echo) { echo_ = echo; }   // --trace: print each line as it happens
    static void Record(std::string line);
    static const std::vector<std::string>& Lines() { return lines_; }
    static void Clear() { lines_.clear(); }

    static void AppendArg(std::string& line, bool v);
    static void AppendArg(std::string& line, int v);
    static void AppendArg(std::string& line, float v);
    static void AppendArg(std::string& line, std::string_view v);
    static void AppendArg(std::string& line, const GameObject* v);

private:
    static inline bool enabled_ = false;
    static inline bool echo_ = false;
    static inline std::vector<std::string> lines_;
};

}  // namespace engine
