#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

// Keys by name ("Escape", "Up", "A", "Space"...), with this frame's presses and releases. The
// window feeds it from the keyboard; headless runs and scenario scripts press keys directly.
// Escape is the back key (the phone's back key arrives as Escape too).
class Input {
public:
    static constexpr const char* kBackKey = "Escape";

    static void SetKey(std::string_view name, bool down);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame
    // Called by the engine at the end of every frame.
    static void EndFrame();
    static void Reset();

private:
    static inline std::unordered_set<std::string> held_;
    static inline std::unordered_set<std::string> pressed_;
    static inline std::unordered_set<std::string> released_;
};

}  // namespace engine
