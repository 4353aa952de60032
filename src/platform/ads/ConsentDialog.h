#pragma once
#include "engine/object/Component.h"

namespace platform {

// Asks once for advertising consent and starts the ad service. The dialog is the first child of
// this component's object; its buttons call Yes, No and the two link operations. The answer is
// stored, and every later start gives it again: a refusal means non-personalised ads for good.
class ConsentDialog : public engine::Component {
    CC_COMPONENT(ConsentDialog)
public:
    void Start() override;
    void OnDestroy() override;

    void Yes();
    void No();
    void OpenPrivacyPolicy();
    void OpenTerms();

    static void RegisterOperations();

private:
    void Answer(bool consent);
    void StartAds(bool consent);
    void OnAdsInitialized();
    void ShowDialog(bool shown);
};

}  // namespace platform
