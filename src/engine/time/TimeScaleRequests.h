#pragma once
#include <array>
#include <cstddef>

namespace engine {

// The one owner of the time scale and the physics step. Whoever wants the world slower (or held)
// files a request under its own key with a priority; the highest standing request decides, the
// latest among equals, and with none standing the world runs at normal speed. Ending one request
// therefore restores what the others still ask for, whatever order they end in.
class TimeScaleRequests {
public:
    static constexpr size_t kMaxRequests = 16;

    // Files or replaces the request of `owner`.
    static void Request(const void* owner, int priority, float timeScale, float fixedStep);
    static void Release(const void* owner);
    static bool Holds(const void* owner);
    static bool AnyAt(int priority);
    // Drops every request (a scene is left): the world runs at normal speed again. Leaves the
    // clocks alone when nothing was asked for.
    static void Clear();
    static size_t Count() { return count_; }

private:
    struct Entry {
        const void* owner;
        int priority;
        float timeScale;
        float fixedStep;
        unsigned long order;
    };

    static void Apply();
    static Entry* Find(const void* owner);

    static inline std::array<Entry, kMaxRequests> entries_{};
    static inline size_t count_ = 0;
    static inline unsigned long nextOrder_ = 0;
};

}  // namespace engine
