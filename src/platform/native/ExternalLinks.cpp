/*
 * Looks up a link's row in a fixed table, lets a stored setting override its address, and opens
 * the result in the browser. The setting is read on each call, so a changed address applies from
 * the next opening.
 */
#include "platform/native/ExternalLinks.h"

#include <array>

#include "engine/app/Engine.h"
#include "engine/app/WebPage.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/native/NativeUtility.h"

namespace platform {

namespace {

using Link = ExternalLinks::Link;

// A new Link needs a row here and a larger array size; without a row, Of would return the first
// one, the privacy policy.
constexpr std::array<ExternalLinks::Entry, 6> kLinks = {{
    {Link::PrivacyPolicy, "Links.PrivacyPolicy", "https://citycab.games/privacy"},
    {Link::Terms, "Links.Terms", "https://citycab.games/terms"},
    {Link::RateUs, "Links.RateUs", "https://citycab.games/store/citycab"},
    {Link::MoreGames, "Links.MoreGames", "https://citycab.games/store"},
    {Link::Facebook, "Links.Facebook", "https://www.facebook.com/citycabgame"},
    {Link::YouTube, "Links.YouTube", "https://www.youtube.com/@citycabgame"},
}};

}  // namespace

const ExternalLinks::Entry& ExternalLinks::Of(Link link) {
    for (const Entry& entry : kLinks)
        if (entry.link == link) return entry;
    return kLinks.front();  // unreachable: every Link has a row
}

std::string ExternalLinks::Address(Link link) {
    const Entry& entry = Of(link);
    engine::Engine* running = engine::Engine::Current();
    // Settings belong to the engine, so without one the default address is the answer.
    if (!running) return std::string(entry.defaultAddress);
    return running->Prefs().GetString(entry.settingKey, entry.defaultAddress);
}

bool ExternalLinks::Open(Link link) {
    if (engine::WebPage::Open(Address(link))) return true;
    NativeUtility::ShowToast(kCannotOpenToast);
    return false;
}

}  // namespace platform
