/*
 * Listens to the calendar from OnEnable to OnDisable and adds each claimed day's amount to a
 * stored counter, apart from any coins paid for the claim.
 */
#include "game/menus/DailyRewardTotal.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "platform/rewards/DailyRewards.h"

namespace game {

void DailyRewardTotal::OnEnable() {
    auto* calendar = GetComponent<platform::DailyRewards>();
    if (!calendar) {
        engine::DebugLog::Error("DailyRewardTotal {}: no DailyRewards on this object; claims are not totalled",
                                GetGameObject()->Path());
        return;
    }
    calendar->Claimed.Subscribe<&DailyRewardTotal::OnRewardClaimed>(this);
}

void DailyRewardTotal::OnDisable() {
    if (auto* calendar = GetComponent<platform::DailyRewards>()) calendar->Claimed.Unsubscribe(this);
}

void DailyRewardTotal::OnRewardClaimed(int day) {
    auto* calendar = GetComponent<platform::DailyRewards>();
    if (!calendar) return;
    engine::PrefsStore& prefs = engine::Prefs();
    // The amount is the calendar's own figure for the day, added whatever its unit and with no
    // limit on which days count.
    SavedProgress::AddToCounter(SavedProgress::kMyRewardKey, calendar->Amount(day));
    prefs.Save();
}

}  // namespace game
