#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an outside web page in the system browser. Only http and https addresses are opened,
// and the browser is started directly with the address as its one argument: no shell ever
// sees it. Headless runs record the address instead. Open says false when no browser can be had
// (no display to show one on, none installed), so the caller can tell the player.
class WebPage {
public:
    static bool IsSafeAddress(std::string_view url);
    static bool Open(std::string_view url);
    static void SetHeadless(bool headless) { headless_ = headless; }
    // Headless runs pretend a browser is there unless told otherwise.
    static void SetBrowserAvailable(bool available) { browserAvailable_ = available; }
    static const std::vector<std::string>& Opened() { return opened_; }
    static void ClearOpened() { opened_.clear(); }

private:
    static bool StartBrowser(std::string& address);   // xdg-open on the desktop, an intent on Android

    static inline bool headless_ = true;
    static inline bool browserAvailable_ = true;
    static inline std::vector<std::string> opened_;
};

}  // namespace engine
