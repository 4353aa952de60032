/*
 * Checks which addresses may be opened, first through the predicate alone and then through Open,
 * which in headless mode lists what it accepted and logs an error for what it refused.
 */
#include <gtest/gtest.h>

#include "engine/app/WebPage.h"
#include "engine/log/DebugLog.h"

using engine::WebPage;

TEST(WebPageTest, OnlyPlainHttpAndHttpsAddressesOpen) {
    // The scheme may be in capitals but needs something after it, and a space or line break
    // anywhere refuses the address.
    const std::pair<const char*, bool> cases[] = {
        {"https://citycab.games/privacy", true},
        {"HTTP://citycab.games", true},
        {"https://", false},
        {"ftp://citycab.games", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.games/a b", false},
        {"https://x.games/\n--help", false},
        {"citycab.games", false},
    };
    for (const auto& [url, safe] : cases) EXPECT_EQ(WebPage::IsSafeAddress(url), safe) << url;

    WebPage::SetHeadless(true);
    // The list and the captured log are static, so both are emptied before exact contents and
    // counts are compared.
    WebPage::ClearOpened();
    engine::DebugLog::ClearCaptured();
    EXPECT_TRUE(WebPage::Open("https://citycab.games/privacy"));
    EXPECT_FALSE(WebPage::Open("file:///etc/passwd"));
    EXPECT_EQ(WebPage::Opened(), std::vector<std::string>{"https://citycab.games/privacy"});
    EXPECT_EQ(engine::DebugLog::Count("not an http or https address", engine::LogLevel::Error), 1u);
}
