/*
 * Runs the reward calendar. The stored last claim day and streak go with today's date through
 * DailyRewardCalendar::At, and the resulting state decides both what Claim accepts and what
 * Refresh draws. Claim writes the two keys, redraws, then raises Claimed with the day. Update
 * polls the date and redraws when it differs from the day last drawn. The calendar state is not
 * cached, so each query reads the store and the clock again.
 */
#include "platform/rewards/DailyRewards.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "platform/rewards/DailyRewardClock.h"

namespace platform {

namespace {

constexpr double kDateCheckInterval = 1.0;  // real seconds

// A day cell's parts, by name: "Name", "Reward", "Picture", "Claimed" and "Ready".
void SetChildText(engine::GameObject& cell, std::string_view part, const std::string& text) {
    // A cell may lack a part, or the part its label; it is then skipped without an error.
    if (engine::GameObject* child = cell.FindChild(part))
        if (auto* label = child->GetComponent<engine::Text>()) label->SetText(text);
}

void SetChildShown(engine::GameObject& cell, std::string_view part, bool shown) {
    if (engine::GameObject* child = cell.FindChild(part)) child->SetActive(shown);
}

}  // namespace

void DailyRewards::RegisterOperations() {
    engine::MethodRegistry::Bind<&DailyRewards::Claim>(kTypeName, "Claim");
    engine::MethodRegistry::Bind<&DailyRewards::Show>(kTypeName, "Show");
    engine::MethodRegistry::Bind<&DailyRewards::Close>(kTypeName, "Close");
}

void DailyRewards::Reflect(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("amounts", amounts);
    v("units", units);
    v("pictures", pictures);
    v("dayCells", dayCells);
    v("claimButton", claimButton);
    v("statusText", statusText);
}

// This first draw also sets drawnForDay_, so the first Update redraws only if the date has moved
// on since.
void DailyRewards::Awake() { Refresh(); }

void DailyRewards::Update() {
    const double now = engine::Time::RealNow();
    if (now < nextDateCheck_) return;
    nextDateCheck_ = now + kDateCheckInterval;
    if (DailyRewardClock::Today() != drawnForDay_) Refresh();
}

int DailyRewards::Amount(int day) const {
    // Days count from 1 and the list from 0: with 7 amounts, day 7 reads index 6, while days 0 and
    // 8 give 0.
    if (day < 1 || day > DayCount()) return 0;
    return amounts[static_cast<size_t>(day - 1)];
}

std::string_view DailyRewards::Unit(int day) const {
    // Checked against its own list rather than DayCount(), because units may hold fewer entries
    // than amounts.
    if (day < 1 || static_cast<size_t>(day) > units.size()) return {};
    return units[static_cast<size_t>(day - 1)];
}

std::string_view DailyRewards::Picture(int day) const {
    if (day < 1 || static_cast<size_t>(day) > pictures.size()) return {};
    return pictures[static_cast<size_t>(day - 1)];
}

std::string DailyRewards::RewardText(int day) const {
    const int amount = Amount(day);
    // A day out of range has amount 0 and no more than a unit to show. An amount of 50 without a
    // unit gives "50", with no trailing space.
    if (amount < 1) return std::string(Unit(day));
    std::string text = std::to_string(amount);
    if (!Unit(day).empty()) text.append(" ").append(Unit(day));
    return text;
}

DailyRewardCalendar::State DailyRewards::CurrentState() const {
    const engine::PrefsStore& prefs = engine::Prefs();
    // The presence of the last claim day alone tells that a claim was made; without it the
    // calendar ignores the streak.
    return DailyRewardCalendar::At(DailyRewardClock::Today(), prefs.HasKey(kLastClaimDayKey),
                                   prefs.GetInt(kLastClaimDayKey), prefs.GetInt(kStreakKey), DayCount());
}

void DailyRewards::Claim() {
    const int day = ClaimableDay();
    if (day == 0) {
        engine::DebugLog::Info("DailyRewards: today's reward is already claimed; come back tomorrow");
        return;
    }
    // Stored before anyone hears of it, so a listener that reads the calendar sees the claim;
    // what the listeners give for it joins the same commit, so a claim never lands without them.
    engine::PrefsStore& prefs = engine::Prefs();
    // Has to be opened before the writes and stay in scope past Raise, so that the listeners' own
    // writes fall inside it.
    engine::PrefsTransaction claim(prefs);
    prefs.SetInt(kLastClaimDayKey, DailyRewardClock::Today());
    // The streak is the calendar day just claimed, not a running total: after day 7 of 7, a claim
    // on the next date stores 1.
    prefs.SetInt(kStreakKey, day);
    engine::DebugLog::Info("DailyRewards: day {} claimed ({})", day, RewardText(day));
    // Reads back the values just set: claiming day 3 of 7 gives the state {0, 4, 3}, so the button
    // is disabled and three cells are ticked.
    Refresh();
    Claimed.Raise(day);
}

void DailyRewards::Show() { SetCanvasShown(true); }
void DailyRewards::Close() { SetCanvasShown(false); }

void DailyRewards::SetCanvasShown(bool shown) {
    if (!canvas) {
        engine::DebugLog::Error("DailyRewards {}: no canvas set; the calendar cannot be {}", GetGameObject()->Path(),
                                shown ? "shown" : "closed");
        return;
    }
    canvas->SetActive(shown);
}

void DailyRewards::Refresh() {
    drawnForDay_ = DailyRewardClock::Today();
    const DailyRewardCalendar::State state = CurrentState();
    // An empty slot is skipped but still uses up its day number, so the cells after it keep
    // theirs.
    for (size_t i = 0; i < dayCells.size(); ++i)
        if (engine::GameObject* cell = dayCells[i].Get()) DrawCell(*cell, static_cast<int>(i) + 1, state);
    if (auto* button = claimButton.Get()) button->interactable = state.claimableDay != 0;
    if (auto* status = statusText.Get()) {
        if (state.claimableDay != 0)
            status->SetText("Day " + std::to_string(state.claimableDay) + " reward is ready!");
        else
            status->SetText("Come back tomorrow for day " + std::to_string(state.nextDay));
    }
}

void DailyRewards::DrawCell(engine::GameObject& cell, int day, const DailyRewardCalendar::State& state) {
    SetChildText(cell, "Name", "Day " + std::to_string(day));
    SetChildText(cell, "Reward", RewardText(day));
    if (engine::GameObject* picture = cell.FindChild("Picture"))
        if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = std::string(Picture(day));
    // With days 1 to 3 claimed and day 4 waiting, cells 1 to 3 are ticked and cell 4 is
    // highlighted. A claimableDay of 0 matches no cell, since cells start at day 1.
    SetChildShown(cell, "Claimed", day <= state.claimedDays);
    SetChildShown(cell, "Ready", day == state.claimableDay);
}

}  // namespace platform
