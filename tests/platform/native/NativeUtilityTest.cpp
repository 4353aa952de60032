/*
 * Drives the exit dialog, the toast and the outgoing links through their static interfaces, so the
 * state outlives a test and the fixture clears it before the next one. Links take their address
 * from a default or from a stored setting, and WebPage records what was opened. A link that can't
 * be opened reports back through the same toast that NativeUtility shows. Toasts are timed by the
 * real clock, which the tests advance frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/app/WebPage.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "platform/native/ExternalLinks.h"
#include "platform/native/NativeUtility.h"
#include "support/EngineTest.h"

namespace {

using platform::ExternalLinks;
using platform::NativeUtility;

class NativeUtilityTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeUtility::Reset();
        engine::WebPage::ClearOpened();
        NewScene();
    }
    // Time scale and browser availability are static too. They are put back here rather than at
    // the end of a test, so a failed assertion can't leak them into the next one.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::WebPage::SetBrowserAvailable(true);
        EngineTest::TearDown();
    }
    void RunRealSeconds(double seconds) {
        // The epsilon absorbs rounding in the summed frame times. Without it a clock standing a
        // hair short of the end would cost one extra frame, which matters to the 1.9 s and 0.1 s
        // checks.
        const double end = engine::Time::RealNow() + seconds;
        while (engine::Time::RealNow() + engine::Time::kEpsilon < end) RunFrames(1);
    }
};

TEST_F(NativeUtilityTest, TheExitDialogQuitsOnYesAndJustClosesOnNo) {
    NativeUtility::ShowExitDialog();
    EXPECT_TRUE(NativeUtility::IsExitDialogShown());
    NativeUtility::AnswerExitDialog(false);
    EXPECT_FALSE(NativeUtility::IsExitDialogShown());
    EXPECT_FALSE(engine_->QuitRequested());

    NativeUtility::ShowExitDialog();
    NativeUtility::AnswerExitDialog(true);
    EXPECT_FALSE(NativeUtility::IsExitDialogShown());
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(NativeUtilityTest, APlatformDialogIsDrawnOnlyWhileNoScreenDrawsItsOwn) {
    // The two ints serve as two distinct addresses to claim with; their values play no part.
    int screen = 0, other = 0;
    NativeUtility::ShowExitDialog();
    EXPECT_TRUE(NativeUtility::IsPlatformExitDialogShown());
    NativeUtility::ClaimExitDialog(&screen);
    EXPECT_FALSE(NativeUtility::IsPlatformExitDialogShown());
    EXPECT_TRUE(NativeUtility::IsExitDialogShown());
    NativeUtility::ReleaseExitDialog(&other);  // not the claimant: the claim stands
    EXPECT_FALSE(NativeUtility::IsPlatformExitDialogShown());
    NativeUtility::ReleaseExitDialog(&screen);
    EXPECT_TRUE(NativeUtility::IsPlatformExitDialogShown());
}

TEST_F(NativeUtilityTest, AToastLastsTwoRealSecondsEvenWhenTheGameIsPaused) {
    // At this scale 2.9 real seconds are about 3 ms of game time, so a toast timed by the game
    // clock would still be up at the last check.
    engine::Time::SetTimeScale(0.001f);
    NativeUtility::ShowToast("First");
    RunRealSeconds(1.0);
    // The second toast replaces the first and gets its own two seconds: it still shows 2.9 s after
    // the first one began.
    NativeUtility::ShowToast("Second");
    EXPECT_EQ(NativeUtility::CurrentToast(), "Second");
    RunRealSeconds(1.9);
    EXPECT_EQ(NativeUtility::CurrentToast(), "Second");
    RunRealSeconds(0.1);
    EXPECT_EQ(NativeUtility::CurrentToast(), "");
}

TEST_F(NativeUtilityTest, EveryLinkHasAnHttpsDefaultAndASettingThatReplacesIt) {
    using Link = ExternalLinks::Link;
    for (Link link : {Link::PrivacyPolicy, Link::Terms, Link::RateUs, Link::MoreGames, Link::Facebook, Link::YouTube}) {
        const std::string address = ExternalLinks::Address(link);
        EXPECT_TRUE(address.starts_with("https://")) << address;
        EXPECT_TRUE(engine::WebPage::IsSafeAddress(address)) << address;
    }
    engine::Prefs().SetString(ExternalLinks::Of(Link::Terms).settingKey, "https://example.org/terms");
    EXPECT_TRUE(ExternalLinks::Open(Link::Terms));
    EXPECT_EQ(engine::WebPage::Opened(), std::vector<std::string>{"https://example.org/terms"});
}

TEST_F(NativeUtilityTest, AStoredAddressThatIsNotWebIsNeverOpened) {
    engine::Prefs().SetString(ExternalLinks::Of(ExternalLinks::Link::MoreGames).settingKey, "file:///etc/passwd");
    EXPECT_FALSE(ExternalLinks::Open(ExternalLinks::Link::MoreGames));
    EXPECT_TRUE(engine::WebPage::Opened().empty());
}

TEST_F(NativeUtilityTest, ALinkThatCannotBeOpenedSaysSoInAToast) {
    using Link = ExternalLinks::Link;
    EXPECT_TRUE(ExternalLinks::Open(Link::Facebook));
    EXPECT_EQ(NativeUtility::CurrentToast(), "");

    engine::WebPage::SetBrowserAvailable(false);
    EXPECT_FALSE(ExternalLinks::Open(Link::RateUs));
    EXPECT_EQ(NativeUtility::CurrentToast(), ExternalLinks::kCannotOpenToast);
    EXPECT_EQ(engine::WebPage::Opened().size(), 1u) << "only the first page was opened";

    // Clears the toast left by the failed RateUs link, which would otherwise satisfy the last
    // check by itself.
    NativeUtility::Reset();
    engine::Prefs().SetString(ExternalLinks::Of(Link::Terms).settingKey, "javascript:alert(1)");
    // With the browser back, the refusal can come only from the address.
    engine::WebPage::SetBrowserAvailable(true);
    EXPECT_FALSE(ExternalLinks::Open(Link::Terms));
    EXPECT_EQ(NativeUtility::CurrentToast(), ExternalLinks::kCannotOpenToast) << "a refused address tells the player too";
}

}  // namespace
