#pragma once
#include "engine/object/Component.h"

namespace platform {

// Asks once for advertising consent and starts the ad service. The dialog is the first child of
// this component's object; its buttons call Yes, No and the two link operations. Either answer
// is stored, and every later start gives consent.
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
