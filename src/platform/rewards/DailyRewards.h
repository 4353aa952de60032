#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/rewards/DailyRewardCalendar.h"

namespace platform {

// A calendar of daily rewards. Each day has an amount, a unit text and a picture, set in the
// scene; the real date decides which day can be claimed (DailyRewardCalendar has the rules: one
// claim per calendar day, days in a row, a missed day starts over at day 1). Its state lives in
// the settings store under its own keys. A claim tells the listeners of Claimed the day claimed,
// counted from 1; what the reward gives is the listeners' business.
//
// The calendar screen is `canvas`; cell k of `dayCells` shows day k + 1 in its children "Name"
// (the day), "Reward" (amount and unit), "Picture" (an Image), "Claimed" (the tick of a claimed
// day) and "Ready" (the highlight of the day waiting to be claimed).
class DailyRewards : public engine::Component {
    CC_COMPONENT(DailyRewards)
public:
    static constexpr std::string_view kLastClaimDayKey = "DailyRewards.LastClaimDay";
    static constexpr std::string_view kStreakKey = "DailyRewards.Streak";

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // Notices midnight while the menu stays open (checked once a real second).
    void Update() override;

    int DayCount() const { return static_cast<int>(amounts.size()); }
    int Amount(int day) const;
    std::string_view Unit(int day) const;
    std::string_view Picture(int day) const;
    // "150 Coins", or the unit alone for a reward without an amount.
    std::string RewardText(int day) const;

    DailyRewardCalendar::State CurrentState() const;
    int ClaimableDay() const { return CurrentState().claimableDay; }
    bool CanClaim() const { return ClaimableDay() != 0; }

    // Operations for the calendar's buttons.
    void Claim();
    void Show();
    void Close();

    // Redraws the cells, the claim button and the status line.
    void Refresh();

    static void RegisterOperations();

    engine::Ref<engine::GameObject> canvas;
    std::vector<int> amounts;
    std::vector<std::string> units;
    std::vector<std::string> pictures;
    std::vector<engine::Ref<engine::GameObject>> dayCells;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> statusText;

    engine::Event<int> Claimed{this, "DailyRewards.Claimed"};

private:
    void DrawCell(engine::GameObject& cell, int day, const DailyRewardCalendar::State& state);
    void SetCanvasShown(bool shown);

    int drawnForDay_ = 0;
    double nextDateCheck_ = 0;
};

}  // namespace platform
