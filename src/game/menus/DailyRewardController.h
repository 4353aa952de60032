#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
class DailyRewards;
}

namespace game {

// What the game adds to the daily-rewards calendar on the same object: the calendar opens by
// itself on the very first run only, and a claim of day d shows the reward pop-up and gives
// 150 x d coins for days 1 to 5 (with the analytics event "Reward_Given_" + d).
class DailyRewardController : public engine::Component {
    CC_COMPONENT(DailyRewardController)
public:
    static constexpr int kCoinsPerDay = 150;
    static constexpr int kCoinDays = 5;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The calendar's claim notification.
    void OnRewardClaimed(int day);
    void ClosePopup();

    static void RegisterOperations();

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Image> popupPicture;
    engine::Ref<engine::Text> popupText;
    engine::Ref<engine::Text> popupCoinsText;

private:
    platform::DailyRewards* Calendar(const char* what);
    void ShowPopup(const platform::DailyRewards& calendar, int day);
    void GiveCoins(int day);
};

}  // namespace game
