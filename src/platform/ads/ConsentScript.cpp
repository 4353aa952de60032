/*
 * Puts the consent question on screen and starts the ad service once there is an answer. Yes and
 * No both go through Answer, which stores that the question was answered, starts the ads and hides
 * the dialog. The service's Initialized event then comes back to this script, which requests the
 * first rewarded video.
 */
#include "platform/ads/ConsentScript.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"
#include "platform/native/ExternalLinks.h"

namespace platform {

namespace {
// The consent answer is one of the game's saved entries; the key is shared with its progress table.
constexpr std::string_view kConsentAccepted = "ConsentAccepted";
}  // namespace

// The strings are the names the operations are bound under, so a caller that uses a name must
// change with them.
void ConsentScript::RegisterOperations() {
    engine::MethodRegistry::Bind<&ConsentScript::Yes>(kTypeName, "Yes");
    engine::MethodRegistry::Bind<&ConsentScript::No>(kTypeName, "No");
    engine::MethodRegistry::Bind<&ConsentScript::OpenPrivacyPolicy>(kTypeName, "OpenPrivacyPolicy");
    engine::MethodRegistry::Bind<&ConsentScript::OpenTerms>(kTypeName, "OpenTerms");
}

void ConsentScript::Start() {
    if (engine::Prefs().GetInt(kConsentAccepted) != 0) {
        StartAds(true);
        ShowDialog(false);
        return;
    }
    ShowDialog(true);
}

// The ad service is a static that outlives the scene; a listener left behind would be called on a
// destroyed script at the next Initialize.
void ConsentScript::OnDestroy() { LocalAdService::Instance().Initialized.Unsubscribe(this); }

void ConsentScript::Yes() { Answer(true); }
void ConsentScript::No() { Answer(false); }

void ConsentScript::OpenPrivacyPolicy() { ExternalLinks::Open(ExternalLinks::Link::PrivacyPolicy); }
void ConsentScript::OpenTerms() { ExternalLinks::Open(ExternalLinks::Link::Terms); }

void ConsentScript::Answer(bool consent) {
    engine::Prefs().SetInt(kConsentAccepted, 1);
    StartAds(consent);
    ShowDialog(false);
}

void ConsentScript::StartAds(bool consent) {
    LocalAdService& ads = LocalAdService::Instance();
    ads.Initialized.Unsubscribe(this);  // one listener per script, however often it starts the service
    // Subscribing has to come before Initialize, which raises the event before it returns.
    ads.Initialized.Subscribe<&ConsentScript::OnAdsInitialized>(this);
    ads.Initialize(consent);
    BigBannerAd::m_consent = consent;
}

void ConsentScript::OnAdsInitialized() {
    LocalAdService::Instance().RequestRewardedVideo(LocalAdService::kRewardedPlacement);
}

void ConsentScript::ShowDialog(bool shown) {
    // Only the child is switched, so this component's own object is left as it is while the dialog
    // is hidden.
    engine::GameObject* dialog = GetGameObject()->GetChild(0);
    if (!dialog) {
        engine::DebugLog::Error("ConsentScript: {} has no consent dialog (its first child)", GetGameObject()->Path());
        return;
    }
    dialog->SetActive(shown);
}

}  // namespace platform
