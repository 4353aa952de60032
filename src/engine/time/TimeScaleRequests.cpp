/*
 * Keeps one time scale request per owner in a fixed array and applies the strongest to Time. Each
 * change ends in Apply, which picks the winner afresh, so a release brings back the next request
 * in line.
 */
#include "engine/time/TimeScaleRequests.h"

#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"

namespace engine {

// Asking again replaces the owner's entry and makes it the newest.
void TimeScaleRequests::Request(const void* owner, int priority, float timeScale, float fixedStep) {
    Entry* entry = Find(owner);
    if (!entry) {
        if (count_ == kMaxRequests) {
            DebugLog::Error("TimeScaleRequests: {} requests stand already; a time scale of {} is not applied",
                            kMaxRequests, timeScale);
            return;
        }
        entry = &entries_[count_++];
    }
    *entry = Entry{owner, priority, timeScale, fixedStep, nextOrder_++};
    Apply();
}

// The last entry fills the gap, so array position says nothing about age; `order` does.
void TimeScaleRequests::Release(const void* owner) {
    Entry* entry = Find(owner);
    if (!entry) return;
    *entry = entries_[--count_];
    Apply();
}

bool TimeScaleRequests::Holds(const void* owner) { return Find(owner) != nullptr; }

bool TimeScaleRequests::AnyAt(int priority) {
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i].priority == priority) return true;
    return false;
}

void TimeScaleRequests::Clear() {
    if (count_ == 0) return;
    count_ = 0;
    Apply();
}

void TimeScaleRequests::Apply() {
    const Entry* winner = nullptr;
    for (size_t i = 0; i < count_; ++i) {
        const Entry& e = entries_[i];
        // Highest priority wins, then the newest: among priority 1 order 5, priority 1 order 7 and
        // priority 0 order 9, order 7 wins.
        if (!winner || e.priority > winner->priority || (e.priority == winner->priority && e.order > winner->order))
            winner = &e;
    }
    Time::SetTimeScale(winner ? winner->timeScale : 1.0f);
    Time::SetFixedDeltaTime(winner ? winner->fixedStep : Time::kDefaultFixedDeltaTime);
}

TimeScaleRequests::Entry* TimeScaleRequests::Find(const void* owner) {
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i].owner == owner) return &entries_[i];
    return nullptr;
}

}  // namespace engine
