/*
 * Checks that the ad service starts with the player's consent answer and not before there is one.
 * The dialog asks when no complete answer is stored; Yes or No stores it, hides the dialog, sets
 * the big banner's flag and initialises the service, whose notification leads to the first video
 * request. On later starts the stored answer takes the same route without a dialog. Preferences,
 * service and banner flag carry over between scene loads, so the tests clear or set them by hand.
 */
#include <gtest/gtest.h>

#include "engine/app/WebPage.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/ads/BigBannerAd.h"
#include "platform/ads/ConsentDialog.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/ExternalLinks.h"
#include "support/EngineTest.h"

namespace {

using platform::BigBannerAd;
using platform::ConsentDialog;
using platform::LocalAdService;

// The script sits on the parent and the visible part is its child, so hiding the dialog leaves the
// script's own object active.
const char* kScene = R"({"name": "Menu", "objects": [
    {"name": "Consent", "components": [{"type": "ConsentDialog"}], "children": [
        {"name": "Dialog", "children": [{"name": "Yes"}, {"name": "No"}]}]}
]})";

class ConsentDialogTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads().Reset();
        BigBannerAd::consent = true;
        engine::WebPage::ClearOpened();
    }
    void TearDown() override {
        BigBannerAd::consent = true;
        EngineTest::TearDown();
    }
    static LocalAdService& ads() { return LocalAdService::Instance(); }
    // Loads the menu afresh and runs a frame so that the script has started. The reference belongs
    // to this scene and must not be used after the next load.
    ConsentDialog& Open() {
        LoadScene("Menu", kScene);
        RunFrames(1);
        return *Current().Find("Consent")->GetComponent<ConsentDialog>();
    }
    bool DialogShown() { return Current().Find("Consent/Dialog")->ActiveSelf(); }
};

TEST_F(ConsentDialogTest, TheFirstRunAsksAndEitherAnswerStartsTheServiceWithIt) {
    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        const bool consent = std::string(answer) == "Yes";
        StartEngine();
        // The first answer would otherwise still be stored when the second one is tried, and no
        // dialog would appear.
        engine::Prefs().DeleteKey("ConsentAccepted");
        ads().Reset();
        ConsentDialog& script = Open();
        EXPECT_TRUE(DialogShown());
        EXPECT_FALSE(ads().IsInitialized());

        std::string error;
        // The answers are called by their registered text names, so renaming a method breaks this
        // call at run time and not at compile time.
        ASSERT_TRUE(engine::MethodRegistry::Invoke(script, std::string("ConsentDialog.") + answer, "", error)) << error;

        EXPECT_EQ(engine::Prefs().GetInt("ConsentAccepted"), 1);
        EXPECT_FALSE(DialogShown());
        EXPECT_TRUE(ads().IsInitialized());
        EXPECT_EQ(ads().HasConsent(), consent);
        EXPECT_EQ(BigBannerAd::consent, consent);
        EXPECT_EQ(ads().RewardedRequestCount(), 1) << "the initialised notification asks for a video";
    }
}

TEST_F(ConsentDialogTest, LaterRunsStartWithTheStoredAnswerAndNoDialog) {
    for (const bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        StartEngine();
        ads().Reset();
        engine::Prefs().DeleteKey("ConsentAccepted");
        std::string error;
        ASSERT_TRUE(engine::MethodRegistry::Invoke(Open(), consent ? "ConsentDialog.Yes" : "ConsentDialog.No", "", error));

        // The next start: a fresh service, the banner's flag set the other way.
        ads().Reset();
        // Set to the opposite of the stored answer, so the check below passes only if the start
        // itself writes the flag.
        BigBannerAd::consent = !consent;
        Open();
        EXPECT_FALSE(DialogShown());
        EXPECT_TRUE(ads().IsInitialized());
        EXPECT_EQ(ads().HasConsent(), consent) << "a refusal stays a refusal";
        EXPECT_EQ(BigBannerAd::consent, consent);
        EXPECT_EQ(ads().RewardedRequestCount(), 1);
    }
}

// Two keys are kept: one says that the question was answered, the other holds the answer. The
// first without the second is not enough to start the service.
TEST_F(ConsentDialogTest, AnAnsweredQuestionWithoutTheAnswerKeptIsAskedAgain) {
    engine::Prefs().SetInt("ConsentAccepted", 1);
    engine::Prefs().DeleteKey("ConsentPersonalisedAds");
    Open();
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(ads().IsInitialized());
}

TEST_F(ConsentDialogTest, ALeftMenuNoLongerHearsTheService) {
    // With both keys stored the dialog is skipped, and the script listens to the service without
    // any answer being given.
    engine::Prefs().SetInt("ConsentAccepted", 1);
    engine::Prefs().SetInt("ConsentPersonalisedAds", 1);
    Open();
    EXPECT_EQ(ads().Initialized.HandlerCount(), 1u);
    // The service outlives the scene, so a handler left behind would point at a script that is
    // gone.
    NewScene();
    EXPECT_EQ(ads().Initialized.HandlerCount(), 0u);
}

TEST_F(ConsentDialogTest, TheDialogLinksOpenThePrivacyAndTermsPages) {
    using platform::ExternalLinks;
    ConsentDialog& script = Open();
    std::string error;
    ASSERT_TRUE(engine::MethodRegistry::Invoke(script, "ConsentDialog.OpenPrivacyPolicy", "", error)) << error;
    ASSERT_TRUE(engine::MethodRegistry::Invoke(script, "ConsentDialog.OpenTerms", "", error)) << error;
    // The whole list is compared, so the order of the two calls matters and no other page may have
    // been opened since SetUp cleared it.
    EXPECT_EQ(engine::WebPage::Opened(),
              (std::vector<std::string>{ExternalLinks::Address(ExternalLinks::Link::PrivacyPolicy),
                                        ExternalLinks::Address(ExternalLinks::Link::Terms)}));
}

}  // namespace
