/*
 * Reacts to the daily-rewards calendar on the same object. Awake decides whether the calendar
 * opens; from OnEnable to OnDisable the component listens for claims. A claim fills the pop-up,
 * pays the coins and then writes the new balance, in that order.
 */
#include "game/menus/DailyRewardController.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MenuRefs.h"
#include "platform/analytics/CustomAnalytics.h"
#include "platform/rewards/DailyRewards.h"

namespace game {

void DailyRewardController::RegisterOperations() {
    engine::MethodRegistry::Bind<&DailyRewardController::ClosePopup>(kTypeName, "ClosePopup");
}

void DailyRewardController::Reflect(engine::FieldVisitor& v) {
    v("popup", popup);
    v("popupPicture", popupPicture);
    v("popupText", popupText);
    v("popupCoinsText", popupCoinsText);
}

// Looks the calendar up anew on each call. `what` ends the error message with the consequence of
// its absence; callers must still handle null.
platform::DailyRewards* DailyRewardController::Calendar(const char* what) {
    auto* calendar = GetComponent<platform::DailyRewards>();
    if (!calendar)
        engine::DebugLog::Error("DailyRewardController {}: no DailyRewards on this object; {}",
                                GetGameObject()->Path(), what);
    return calendar;
}

// The calendar opens by itself on the first run only.
void DailyRewardController::Awake() {
    platform::DailyRewards* calendar = Calendar("the calendar cannot open by itself");
    if (!calendar) return;
    engine::PrefsStore& prefs = engine::Prefs();
    if (prefs.GetInt(GameConstants::kIsFirstTimeReward) != 0) {
        calendar->Close();
        return;
    }
    calendar->Show();
    // Any value but 0 marks the first run as past, so later runs take the branch above that closes
    // the calendar.
    prefs.SetInt(GameConstants::kIsFirstTimeReward, 1);
}

void DailyRewardController::OnEnable() {
    if (platform::DailyRewards* calendar = Calendar("claims give nothing"))
        calendar->Claimed.Subscribe<&DailyRewardController::OnRewardClaimed>(this);
}

void DailyRewardController::OnDisable() {
    // No error is logged here for a missing calendar, since OnEnable has already reported it.
    if (auto* calendar = GetComponent<platform::DailyRewards>()) calendar->Claimed.Unsubscribe(this);
}

void DailyRewardController::OnRewardClaimed(int day) {
    platform::DailyRewards* calendar = Calendar("the claim gives nothing");
    if (!calendar) return;
    ShowPopup(*calendar, day);
    // Paid even when ShowPopup gave up over a missing reference, so an incomplete pop-up does not
    // cost the player the coins.
    GiveCoins(day);
    // Read after GiveCoins so that the balance includes this claim. The text is tested again
    // because ShowPopup may have returned for lack of it.
    if (popupCoinsText) popupCoinsText->SetText(std::to_string(engine::Prefs().GetInt(SavedProgress::kMyCoins)));
}

void DailyRewardController::ShowPopup(const platform::DailyRewards& calendar, int day) {
    if (!MenuRefs::Check(*this, "the reward pop-up",
                         {MENU_REF(popup), MENU_REF(popupPicture), MENU_REF(popupText), MENU_REF(popupCoinsText)}))
        return;
    popup->SetActive(true);
    popupPicture->sprite = std::string(calendar.Picture(day));
    const int amount = calendar.Amount(day);
    const std::string unit(calendar.Unit(day));
    // An amount below 1 is left out of the sentence: 150 with the unit "coins" reads "You got 150
    // coins!", while 0 reads "You got coins!".
    popupText->SetText(amount >= 1 ? "You got " + std::to_string(amount) + " " + unit + "!" : "You got " + unit + "!");
}

// Day 1 reports before it pays, days 2 to 5 after: the order the analytics dashboards were built on.
void DailyRewardController::GiveCoins(int day) {
    // Other days still get their pop-up, but neither coins nor an event from here.
    if (day < 1 || day > kCoinDays) return;
    const std::string event = "Reward_Given_" + std::to_string(day);
    if (day == 1) platform::CustomAnalytics::LogDesignEvent(event);
    // The sum grows with the day: day 3 gives 150 x 3 = 450 coins.
    const int coins = SavedProgress::AddCoins(kCoinsPerDay * day);
    engine::DebugLog::Info("DailyRewardController: day {} gives {} coins, {} in all", day, kCoinsPerDay * day, coins);
    if (day != 1) platform::CustomAnalytics::LogDesignEvent(event);
}

void DailyRewardController::ClosePopup() {
    if (!MenuRefs::Check(*this, "ClosePopup", {MENU_REF(popup)})) return;
    popup->SetActive(false);
}

}  // namespace game
