/*
 * Checks the game's ad calls against a local ad service that records what it was asked to show.
 * AdsUtility picks the placement, counts interstitials and passes requests on, and the tests read
 * the outcome from LocalAdService and, for toasts and the exit dialog, from NativeUtility. The ad
 * counter, the consent flag and the service are shared by the whole process, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/NativeUtility.h"
#include "support/EngineTest.h"

namespace {

using platform::AdsUtility;
using platform::BigBannerAd;
using platform::BigBannerPosition;
using platform::LocalAdService;
using platform::NativeUtility;

class AdsUtilityTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads().Reset();
        NativeUtility::Reset();
        AdsUtility::adCounter = 0;
        // A static flag that outlives the test, which is why TearDown sets it back as well: a test
        // that ends with consent refused must not pass that on.
        BigBannerAd::consent = true;
        NewScene();
    }
    void TearDown() override {
        BigBannerAd::consent = true;
        EngineTest::TearDown();
    }
    static LocalAdService& ads() { return LocalAdService::Instance(); }
};

// Two ads go out with the index asked for, and the third becomes placement 0 whatever its index.
// Here 2 and 5 pass, 3 turns into 0 and the counter returns to 0; then 1 and 2 pass and 5 turns
// into 0.
TEST_F(AdsUtilityTest, EveryThirdAdIsTheExitPlacementAndTheCountStartsOver) {
    std::vector<int> shown;
    for (int index : {2, 5, 3, 1, 2, 5}) {
        AdsUtility::ShowAd(index);
        shown.push_back(ads().LastInterstitialPlacement());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 5, 0, 1, 2, 0}));
    EXPECT_EQ(ads().InterstitialCount(), 6);
    EXPECT_EQ(AdsUtility::adCounter, 0);
}

TEST_F(AdsUtilityTest, TheExitAdOpensTheExitDialogAndCountsAsAnAd) {
    AdsUtility::ShowAd(1);
    AdsUtility::ShowAd(1);
    // The two ads before it bring the counter to 2, so this one is the third and sets it back to
    // 0.
    AdsUtility::ShowExitAd();
    EXPECT_TRUE(NativeUtility::IsExitDialogShown());
    EXPECT_EQ(ads().LastInterstitialPlacement(), 0);
    EXPECT_EQ(AdsUtility::adCounter, 0);
}

TEST_F(AdsUtilityTest, ARewardedVideoPlaysWhenReadyAndTheNextIsRequested) {
    int completions = 0;
    ads().RewardedVideoCompleted.Subscribe([&] { ++completions; });
    ASSERT_TRUE(ads().IsRewardedReady());

    AdsUtility::ShowRewardedVideo();

    EXPECT_TRUE(ads().IsRewardedShowing());
    // Nothing has asked for a video before this, so the one request comes from showing it and is
    // meant for the next.
    EXPECT_EQ(ads().RewardedRequestCount(), 1);
    EXPECT_EQ(NativeUtility::CurrentToast(), "");
    EXPECT_EQ(completions, 0) << "a video completes only when watched to the end";
    EXPECT_TRUE(ads().CompleteRewardedVideo());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ads().IsRewardedShowing());
}

TEST_F(AdsUtilityTest, WithNoVideoReadyOneIsRequestedAndThePlayerIsToldToTryLater) {
    // Without fill no video is ready, yet the request made below is still counted.
    ads().SetRewardedFill(false);
    AdsUtility::ShowRewardedVideo();
    EXPECT_FALSE(ads().IsRewardedShowing());
    EXPECT_EQ(ads().RewardedRequestCount(), 1);
    EXPECT_EQ(NativeUtility::CurrentToast(), "No Video is Availble, Please Try Later.");

    ads().SetRewardedFill(true);
    ads().RequestRewardedVideo();
    EXPECT_TRUE(ads().IsRewardedReady());
}

TEST_F(AdsUtilityTest, TheBigBannerIsSizedInDensityIndependentUnits) {
    struct Case {
        int width, height;
        float dpi;
        BigBannerPosition position;
        LocalAdService::Rect expected;
    };
    // Neither Left nor Right. Such a value still gets the computed size but stays at x and y 0.
    const auto other = static_cast<BigBannerPosition>(2);
    // Pixels become units as pixels * 160 / dpi, so 1920 x 1080 at 480 dpi is 640 x 360. The width
    // is a third (213), the height half (180), the side margin a twentieth (32), and the
    // right-hand x is 640 - 213 - 32 = 395. For 411 units the height is 205 and the centred y is
    // (411 - 205) / 2 = 103, where a plain quarter would give 102.
    const Case cases[] = {
        {1280, 720, 160, BigBannerPosition::Left, {64, 180, 426, 360}},
        {1280, 720, 160, BigBannerPosition::Right, {790, 180, 426, 360}},
        {1920, 1080, 480, BigBannerPosition::Left, {32, 90, 213, 180}},
        {1920, 1080, 480, BigBannerPosition::Right, {395, 90, 213, 180}},
        // 2400 x 1080 at 420 dpi is 914 x 411 units: odd heights truncate at every division
        {2400, 1080, 420, BigBannerPosition::Left, {45, 103, 304, 205}},
        {2400, 1080, 420, BigBannerPosition::Right, {565, 103, 304, 205}},
        {2400, 1080, 420, other, {0, 0, 304, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.dpi << " position "
                                        << static_cast<int>(c.position));
        engine::DeviceInfo device;
        device.screenWidth = c.width;
        device.screenHeight = c.height;
        device.dpi = c.dpi;
        // The device is passed in, so screens of different sizes can be tried without touching the
        // engine's own.
        const LocalAdService::Rect r = BigBannerAd::Geometry(c.position, device);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST_F(AdsUtilityTest, ShowingTheBigBannerReplacesTheOldOneAndAsksForNonPersonalisedAdsWithoutConsent) {
    AdsUtility::ShowBigBanner(BigBannerPosition::Left);
    ASSERT_TRUE(ads().CurrentLargeBanner());
    EXPECT_EQ(ads().CurrentLargeBanner()->unitId, BigBannerAd::BigBannerId);
    EXPECT_TRUE(ads().CurrentLargeBanner()->extras.empty());

    // The flag is read when a banner is shown, so the change takes effect with the next one. The
    // old banner is not hidden first; the new call replaces it.
    BigBannerAd::consent = false;
    AdsUtility::ShowBigBanner(BigBannerPosition::Right);
    ASSERT_TRUE(ads().CurrentLargeBanner());
    EXPECT_EQ(ads().CurrentLargeBanner()->rect, BigBannerAd::Geometry(BigBannerPosition::Right, engine::Device()));
    EXPECT_EQ(ads().CurrentLargeBanner()->extras, (std::map<std::string, std::string>{{"npa", "1"}}));

    AdsUtility::HideBigBanner();
    EXPECT_FALSE(ads().CurrentLargeBanner());
}

TEST_F(AdsUtilityTest, TheSmallBannerShowsAndHides) {
    AdsUtility::ShowBanner();
    EXPECT_TRUE(ads().IsBannerShown());
    AdsUtility::HideBanner();
    EXPECT_FALSE(ads().IsBannerShown());
}

}  // namespace
