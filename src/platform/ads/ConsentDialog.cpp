#include "platform/ads/ConsentDialog.h"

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
// "ConsentAccepted" only says the question was answered; the answer itself is kept apart, so a
// refusal stays a refusal on every later start.
constexpr std::string_view kConsentAccepted = "ConsentAccepted";
constexpr std::string_view kConsentPersonalised = "ConsentPersonalisedAds";
}  // namespace

void ConsentDialog::RegisterOperations() {
    engine::MethodRegistry::Bind<&ConsentDialog::Yes>(kTypeName, "Yes");
    engine::MethodRegistry::Bind<&ConsentDialog::No>(kTypeName, "No");
    engine::MethodRegistry::Bind<&ConsentDialog::OpenPrivacyPolicy>(kTypeName, "OpenPrivacyPolicy");
    engine::MethodRegistry::Bind<&ConsentDialog::OpenTerms>(kTypeName, "OpenTerms");
}

void ConsentDialog::Start() {
    const engine::PrefsStore& prefs = engine::Prefs();
    // An answer stored before the answer itself was kept cannot be read: ask again.
    if (prefs.GetInt(kConsentAccepted) != 0 && prefs.HasKey(kConsentPersonalised)) {
        StartAds(prefs.GetInt(kConsentPersonalised) == 1);
        ShowDialog(false);
        return;
    }
    ShowDialog(true);
}

void ConsentDialog::OnDestroy() { LocalAdService::Instance().Initialized.Unsubscribe(this); }

void ConsentDialog::Yes() { Answer(true); }
void ConsentDialog::No() { Answer(false); }

void ConsentDialog::OpenPrivacyPolicy() { ExternalLinks::Open(ExternalLinks::Link::PrivacyPolicy); }
void ConsentDialog::OpenTerms() { ExternalLinks::Open(ExternalLinks::Link::Terms); }

void ConsentDialog::Answer(bool consent) {
    engine::Prefs().SetInt(kConsentPersonalised, consent ? 1 : 0);
    engine::Prefs().SetInt(kConsentAccepted, 1);
    StartAds(consent);
    ShowDialog(false);
}

void ConsentDialog::StartAds(bool consent) {
    LocalAdService& ads = LocalAdService::Instance();
    ads.Initialized.Unsubscribe(this);  // one listener per script, however often it starts the service
    ads.Initialized.Subscribe<&ConsentDialog::OnAdsInitialized>(this);
    ads.Initialize(consent);
    BigBannerAd::consent = consent;
}

void ConsentDialog::OnAdsInitialized() {
    LocalAdService::Instance().RequestRewardedVideo(LocalAdService::kRewardedPlacement);
}

void ConsentDialog::ShowDialog(bool shown) {
    engine::GameObject* dialog = GetGameObject()->GetChild(0);
    if (!dialog) {
        engine::DebugLog::Error("ConsentDialog: {} has no consent dialog (its first child)", GetGameObject()->Path());
        return;
    }
    dialog->SetActive(shown);
}

}  // namespace platform
