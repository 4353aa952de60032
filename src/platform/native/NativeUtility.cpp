/*
 * Holds the exit dialog and the toast as static state that other code polls. Showing the dialog
 * raises a flag; answering it lowers the flag and, on yes, asks the running engine to quit. A
 * toast is its text plus an expiry in real time.
 */
#include "platform/native/NativeUtility.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"

namespace platform {

void NativeUtility::ShowExitDialog() {
    exitDialogShown_ = true;
    engine::DebugLog::Info("NativeUtility: exit dialog shown");
}

void NativeUtility::AnswerExitDialog(bool quit) {
    if (!exitDialogShown_) {
        engine::DebugLog::Error("NativeUtility: the exit dialog is not shown; answer ignored");
        return;
    }
    // Lowered before the quit request, so a second answer is ignored with an error.
    exitDialogShown_ = false;
    if (!quit) return;
    if (engine::Engine* running = engine::Engine::Current())
        running->RequestQuit();
    else
        engine::DebugLog::Error("NativeUtility: no engine is running to quit");
}

void NativeUtility::ShowToast(std::string_view text) {
    toastText_ = text;
    toastExpiry_ = engine::Time::RealNow() + kToastSeconds;
    engine::DebugLog::Info("Toast: {}", text);
}

// The view points into toastText_, so the next ShowToast or Reset can invalidate it.
std::string_view NativeUtility::CurrentToast() {
    if (engine::Time::RealNow() + engine::Time::kEpsilon >= toastExpiry_) return {};
    return toastText_;
}

void NativeUtility::Reset() {
    exitDialogShown_ = false;
    exitDialogScreen_ = nullptr;
    toastText_.clear();
    toastExpiry_ = 0;
}

}  // namespace platform
