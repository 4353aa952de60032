#pragma once
#include <string>
#include <string_view>

namespace platform {

// What the host application offers natively: the "really quit?" dialog and a short toast
// message. Headless runs keep their state so that screens and tests can see it; the window
// draws it later.
class NativeUtility {
public:
    static constexpr double kToastSeconds = 2.0;

    static void ShowExitDialog();
    static bool IsExitDialogShown() { return exitDialogShown_; }
    // Yes quits the game; no just closes the dialog.
    static void AnswerExitDialog(bool quit);
    // A screen that draws the exit dialog itself claims it while it is on, so the platform's
    // own one is not drawn over it: there is only ever one dialog asking.
    static void ClaimExitDialog(const void* screen) { exitDialogScreen_ = screen; }
    static void ReleaseExitDialog(const void* screen) {
        if (exitDialogScreen_ == screen) exitDialogScreen_ = nullptr;
    }
    // Whether the platform draws its own dialog: shown, and no screen draws it instead.
    static bool IsPlatformExitDialogShown() { return exitDialogShown_ && !exitDialogScreen_; }

    // Replaces any toast still on screen; it stays for kToastSeconds of real time.
    static void ShowToast(std::string_view text);
    // The toast on screen now, empty once it has expired.
    static std::string_view CurrentToast();
    static double ToastExpiry() { return toastExpiry_; }

    static void Reset();

private:
    static inline bool exitDialogShown_ = false;
    static inline const void* exitDialogScreen_ = nullptr;
    static inline std::string toastText_;
    static inline double toastExpiry_ = 0;
};

}  // namespace platform
