#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu screen of the menu scene (this component's own object). On the first run it
// writes the first-run defaults; it shows the saved coins, leads to the garage, opens the
// settings screen, the daily-reward panel and the outside links, and answers a held back key
// with the exit dialog, at most once every 2 s of game time.
class MainMenuController : public engine::Component {
    CC_COMPONENT(MainMenuController)
public:
    static constexpr double kExitDialogRepeat = 2.0;  // game seconds

    // The menu of the loaded menu scene; the garage reaches the mode selection through it.
    static inline engine::Ref<MainMenuController> current;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void PlayButtonClicked();
    void SettingButtonClicked();
    void CloseSettings();
    void DailyReward();
    void RateUsButtonClicked();
    void PrivacyPolicyButton();
    void FacebookButton();
    void YouTubeButton();
    void MoreGames();
    void BannerDelay();

    static void RegisterOperations();

    engine::Ref<engine::GameObject> modeSelectionCanvas;
    engine::Ref<engine::GameObject> settingScreen;
    engine::Ref<engine::GameObject> dailyRewardPanel;
    engine::Ref<engine::GameObject> vehicleSelection;
    engine::Ref<engine::GameObject> garage;
    engine::Ref<engine::Text> myCoinsText;
    engine::Ref<engine::AudioSource> buttonSound;
    bool backKeyLatched = false;
    int shownCoins = 0;

private:
    void ShowCoins();
    void ShowExitDialog();
    void PlayClick();
    engine::Routine ReleaseBackKeyLatch();
};

}  // namespace game
