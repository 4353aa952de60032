#pragma once
#include <array>
#include <cstddef>

namespace engine {

// The gate every driving input passes: keyboard, game controller and on-screen controls alike.
// Whoever must keep the player's hands off the game (a dialog, a lock while a customer boards)
// closes it under its own key; it is open again once every closer has opened it.
class InputGate {
public:
    static constexpr size_t kMaxClosers = 16;

    static void Close(const void* owner);
    static void Open(const void* owner);
    static bool IsOpen() { return count_ == 0; }
    // A scene is left: what its objects closed opens with them.
    static void Reset() { count_ = 0; }

private:
    static inline std::array<const void*, kMaxClosers> closers_{};
    static inline size_t count_ = 0;
};

}  // namespace engine
