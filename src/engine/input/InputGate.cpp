/*
 * Keeps the list of owners holding the gate closed, each listed once however often it calls Close.
 */
#include "engine/input/InputGate.h"

#include "engine/log/DebugLog.h"

namespace engine {

void InputGate::Close(const void* owner) {
    for (size_t i = 0; i < count_; ++i)
        if (closers_[i] == owner) return;
    if (count_ == kMaxClosers) {
        DebugLog::Error("InputGate: {} closers already; one more is not counted", kMaxClosers);
        return;
    }
    closers_[count_++] = owner;
}

void InputGate::Open(const void* owner) {
    for (size_t i = 0; i < count_; ++i) {
        if (closers_[i] != owner) continue;
        // Order does not matter, so the last closer fills the gap: A, B, C without A becomes C, B.
        closers_[i] = closers_[--count_];
        return;
    }
}

}  // namespace engine
