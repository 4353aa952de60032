#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // A held key that something has used up: until it is released, it reads as up and its
    // release is not reported.
    static void Swallow(std::string_view name);
    // Analogue controls by name, -1..1 ("Horizontal": a game controller's stick); 0 when unset.
    static void SetAxis(std::string_view name, float value);
    static float GetAxis(std::string_view name);
    // Called by the engine at the end of every frame.
    static void EndFrame();
    static void Reset();

private:
    // Transparent, so asking about a key by string_view builds no string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    static inline KeySet held_;
    static inline KeySet pressed_;
    static inline KeySet released_;
    static inline KeySet swallowed_;
    static inline std::unordered_map<std::string, float, KeyHash, std::equal_to<>> axes_;
};

}  // namespace engine
