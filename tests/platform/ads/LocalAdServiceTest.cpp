/*
 * Exercises the local ad service itself: which calls show an ad, which are refused, and who hears
 * about it. One interstitial or rewarded video covers the screen at a time; an interstitial has to
 * run its countdown before it closes, and a video uses up the one that was ready, so another must
 * be requested. The service is a single shared instance, reset before and after each test, and
 * listeners subscribe to its events and must leave them again.
 */
#include <gtest/gtest.h>

#include "engine/log/DebugLog.h"
#include "engine/object/Component.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/ExternalLinks.h"
#include "support/EngineTest.h"

namespace {

using platform::LocalAdService;

// A reward screen: listens while it is on screen, as the game's offers do.
class RewardScreen : public engine::Component {
    CC_COMPONENT(RewardScreen)
public:
    // Subscribing here and unsubscribing in OnDisable ties the handler to the time the object is
    // active; the same pointer identifies it in both calls.
    void OnEnable() override {
        LocalAdService::Instance().RewardedVideoCompleted.Subscribe<&RewardScreen::Rewarded>(this);
    }
    void OnDisable() override { LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this); }
    void Rewarded() { ++rewards; }
    int rewards = 0;
};

class LocalAdServiceTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads().Reset();
        NewScene();
    }
    void TearDown() override {
        // The time scale is global, so a slowed clock would otherwise carry over into the next
        // test.
        engine::Time::SetTimeScale(1);
        ads().Reset();
        EngineTest::TearDown();
    }
    static LocalAdService& ads() { return LocalAdService::Instance(); }
    // Runs frames until the real clock has moved far enough, whatever the time scale. The small
    // tolerance keeps rounding in the summed frame times from adding one frame too many.
    void RunRealSeconds(double seconds) {
        const double end = engine::Time::RealNow() + seconds;
        while (engine::Time::RealNow() + engine::Time::kEpsilon < end) RunFrames(1);
    }
};

TEST_F(LocalAdServiceTest, AnInterstitialCanBeClosedAfterThreeRealSeconds) {
    engine::Time::SetTimeScale(0.001f);  // the pause screen's ad: the countdown runs on real time
    ASSERT_TRUE(ads().ShowInterstitial(3));
    EXPECT_EQ(ads().CurrentOverlay(), LocalAdService::Overlay::Interstitial);
    // At this time scale 2.9 real seconds are about 0.003 s of game time, so a countdown on game
    // time would still show nearly 3 s.
    RunRealSeconds(2.9);
    EXPECT_NEAR(ads().InterstitialSecondsLeft(), 0.1, 1e-6);
    EXPECT_FALSE(ads().CloseInterstitial());
    RunRealSeconds(0.1);
    EXPECT_TRUE(ads().CloseInterstitial());
    EXPECT_EQ(ads().CurrentOverlay(), LocalAdService::Overlay::None);
    EXPECT_EQ(ads().LastInterstitialPlacement(), 3);
}

// A refused placement logs one error and leaves no trace: the count stays 0 and the last placement
// stays -1, its value after a reset.
TEST_F(LocalAdServiceTest, OnlyPlacementsZeroToFiveShowInterstitials) {
    for (int placement : {-1, 6}) {
        EXPECT_FALSE(ads().ShowInterstitial(placement));
        EXPECT_EQ(engine::DebugLog::Count("no placement " + std::to_string(placement), engine::LogLevel::Error), 1u);
    }
    EXPECT_EQ(ads().InterstitialCount(), 0);
    EXPECT_EQ(ads().LastInterstitialPlacement(), -1);
    EXPECT_TRUE(ads().ShowInterstitial(5));
}

TEST_F(LocalAdServiceTest, NothingInterruptsARewardedVideo) {
    ASSERT_TRUE(ads().ShowRewardedVideo());
    EXPECT_FALSE(ads().ShowInterstitial(2));
    EXPECT_EQ(ads().InterstitialCount(), 0);
    EXPECT_TRUE(ads().IsRewardedShowing());
    EXPECT_FALSE(ads().ShowRewardedVideo()) << "the one video was used; the next is not requested yet";
}

TEST_F(LocalAdServiceTest, OnlyScreensOnDisplayHearThatAVideoWasWatched) {
    engine::GameObject* screen = Current().CreateObject("RewardScreen");
    auto* listener = screen->AddComponent<RewardScreen>();
    EXPECT_FALSE(ads().CompleteRewardedVideo()) << "no video is showing";

    ads().ShowRewardedVideo();
    EXPECT_TRUE(ads().CompleteRewardedVideo());
    EXPECT_EQ(listener->rewards, 1);

    screen->SetActive(false);
    // The first video was used up, so without a new request there would be nothing to show.
    ads().RequestRewardedVideo();
    ads().ShowRewardedVideo();
    // Completion succeeds with nobody listening; the reward count stays at 1 because deactivating
    // the screen removed its handler.
    EXPECT_TRUE(ads().CompleteRewardedVideo());
    EXPECT_EQ(listener->rewards, 1);
    EXPECT_EQ(ads().RewardedVideoCompleted.HandlerCount(), 0u);
}

// A second call is not ignored: it overwrites the consent and notifies again, so handlers must
// cope with being called more than once.
TEST_F(LocalAdServiceTest, InitialisationRecordsConsentAndNotifiesEachTime) {
    int notified = 0;
    ads().Initialized.Subscribe([&] { ++notified; });
    ads().Initialize(false);
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_FALSE(ads().HasConsent());
    ads().Initialize(true);
    EXPECT_TRUE(ads().HasConsent());
    EXPECT_EQ(notified, 2);
}

TEST_F(LocalAdServiceTest, TheNativeAdShowsAtPlacementZeroOnly) {
    ads().ShowNativeAd(2);
    EXPECT_FALSE(ads().IsNativeAdShown());
    ads().ShowNativeAd(0);
    EXPECT_TRUE(ads().IsNativeAdShown());
    ads().HideNativeAd(0);
    EXPECT_FALSE(ads().IsNativeAdShown());
}

TEST_F(LocalAdServiceTest, TheRateUsAddressIsTheStoreLink) {
    using platform::ExternalLinks;
    EXPECT_EQ(ads().RateUsAddress(), ExternalLinks::Of(ExternalLinks::Link::RateUs).defaultAddress);
    // The stored setting takes the place of the default and is looked up on each call, so no reset
    // is needed for it to apply.
    engine::Prefs().SetString(ExternalLinks::Of(ExternalLinks::Link::RateUs).settingKey, "https://example.org/rate");
    EXPECT_EQ(ads().RateUsAddress(), "https://example.org/rate");
}

}  // namespace
