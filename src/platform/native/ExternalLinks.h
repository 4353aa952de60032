#pragma once
#include <string>
#include <string_view>

namespace platform {

// The one table of the game's outside addresses. Each is a setting in the settings store (so a
// release can point it elsewhere without a rebuild) with an https default.
class ExternalLinks {
public:
    enum class Link { PrivacyPolicy, Terms, RateUs, MoreGames, Facebook, YouTube };

    struct Entry {
        Link link;
        std::string_view settingKey;
        std::string_view defaultAddress;
    };

    static const Entry& Of(Link link);
    // The stored address, or the default when none is stored.
    static std::string Address(Link link);
    static constexpr std::string_view kCannotOpenToast = "The page could not be opened.";

    // Opens the page in the browser; only http and https addresses are ever opened. A page that
    // cannot be opened says so in a toast rather than doing nothing visible.
    static bool Open(Link link);
};

}  // namespace platform
