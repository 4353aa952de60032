/*
 * Holds the ownership rules of a coroutine frame and the factories for its waits. A factory turns
 * a delay into an absolute deadline, which co_await stores in the promise for the scheduler.
 */
#include "engine/time/Routine.h"

#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the frame goes on.
    DebugLog::Error("Routine ended by an exception");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has no other owner and would leak.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::GameTime, Time::Now() + seconds, 0, {}}};
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::RealTime, Time::RealNow() + seconds, 0, {}}};
}

// Called in frame 120, this waits for frame 121.
detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frames, 0, Time::FrameCount() + 1, {}}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0, 0, std::move(predicate)}};
}

}  // namespace engine
