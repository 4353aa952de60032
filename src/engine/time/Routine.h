#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine waits for; the scheduler checks it once per frame after Update.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;            // GameTime / RealTime deadline
    int64_t frame = 0;           // Frames: resume on or after this frame number
    std::function<bool()> predicate;
};

// A C++20 coroutine owned by a component: Component::StartRoutine runs it up to its first
// co_await, and the scene resumes it when its wait is over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds: stretched by the time scale.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Real seconds: unaffected by the time scale (pause screens, slow motion).
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resume on the next frame.
detail::WaitAwaiter NextFrame();
// Resume on the first frame whose check finds `predicate` true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace engine
