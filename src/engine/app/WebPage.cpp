#include "engine/app/WebPage.h"

#include <cctype>
#include <cstdlib>

#include "engine/log/DebugLog.h"

#ifdef __ANDROID__
#include <SDL2/SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace engine {

bool WebPage::IsSafeAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

namespace {
// A desktop browser needs a display to open on; a phone always has its own.
bool HasDisplay() {
#ifdef __ANDROID__
    return true;
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#endif
}
}  // namespace

bool WebPage::Open(std::string_view url) {
    if (!IsSafeAddress(url)) {
        DebugLog::Error("Web page not opened: \"{}\" is not an http or https address", url);
        return false;
    }
    std::string address(url);
    if (headless_ ? !browserAvailable_ : !HasDisplay()) {
        DebugLog::Error("Web page not opened: no browser can be shown here");
        return false;
    }
    // Recorded before the start, so an address stays listed even if the browser then fails to
    // start.
    opened_.push_back(address);
    DebugLog::Info("Opening web page {}", address);
    if (headless_) return true;
    if (!StartBrowser(address)) {
        DebugLog::Error("Web page not opened: the system browser could not be started");
        return false;
    }
    return true;
}

#ifdef __ANDROID__
// Android has no xdg-open; SDL hands the address to the system's browser through an intent.
bool WebPage::StartBrowser(std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }
#else
bool WebPage::StartBrowser(std::string& address) {
    pid_t pid = 0;
    char program[] = "xdg-open";
    // argv takes writable strings and ends at the null, hence the non-const parameter.
    char* argv[] = {program, address.data(), nullptr};
    return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0;
}
#endif

}  // namespace engine
