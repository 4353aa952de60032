/*
 * Follows one driven level to its end and records how it went. Watch() hooks handlers onto three
 * event hubs, and these leave behind the facts (time-up reason, countdown, spare time) that Won()
 * or Failed() turn into a result. Update() polls the HUD's two end dialogs as a second route to
 * the same two methods. Whichever comes first moves outcome_ off Playing, and both methods then
 * return early, so the result, its reason and its remaining time stay fixed from there on.
 */
#include "app/AutoplayWatch.h"

#include <fmt/format.h>

#include <cstdio>
#include <limits>
#include <vector>

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/MissionPicker.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/VehicleDelegates.h"
#include "game/hud/HudController.h"
#include "game/world/FallingFailure.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"

namespace app {

namespace {
constexpr const char* kWaterTag = "Water";

// Where a failure volume sits: its box's centre, or its object's place without one.
engine::Vec3 VolumeCentre(const engine::GameObject& object) {
    // The box's centre is in the object's own space, so it must go through the transform before it
    // can be compared with the car's world position.
    const auto* box = object.GetComponent<engine::BoxCollider>();
    return box ? object.GetTransform().TransformPoint(box->center) : object.GetTransform().Position();
}

// Walks the tree depth first and lowers `nearest` in place, so one variable gathers the minimum
// over several roots. The caller starts it at infinity, where it stays when no active object has
// the tag. Returning at an inactive object skips its whole subtree.
void NearestWater(const engine::GameObject& object, const engine::Vec3& car, float& nearest) {
    if (!object.ActiveInHierarchy()) return;
    if (object.CompareTag(kWaterTag)) nearest = std::min(nearest, engine::Distance(car, VolumeCentre(object)));
    for (const auto& child : object.Children()) NearestWater(*child, car, nearest);
}
}  // namespace

void AutoplayWatch::Watch() {
    // Set before the hub check, so Clock() counts from here even when nothing gets subscribed.
    startedAt_ = engine::Time::Now();
    game::GameDelegates* game = game::GameDelegates::Instance();
    game::LevelDelegates* level = game::LevelDelegates::Instance();
    game::VehicleDelegates* vehicle = game::VehicleDelegates::Instance();
    if (!game || !level || !vehicle) {
        engine::DebugLog::Error("AutoplayWatch: the scene lacks an event hub; the level's end cannot be seen");
        return;
    }
    game->ShowObjectiveDialog.Subscribe<&AutoplayWatch::Objective>(this);
    game->ShowTimer.Subscribe<&AutoplayWatch::CountdownShown>(this);
    level->ReachedCustomer.Subscribe<&AutoplayWatch::ReachedCustomer>(this);
    level->ReachedDestination.Subscribe<&AutoplayWatch::ReachedDestination>(this);
    level->TimerOver.Subscribe<&AutoplayWatch::TimeUp>(this);
    game->ShowTimeOverScreen.Subscribe<&AutoplayWatch::TimeOverScreen>(this);
    vehicle->CarHit.Subscribe<&AutoplayWatch::Hit>(this);
    game->ShowLevelSuccessDialog.Subscribe<&AutoplayWatch::Won>(this);
    game->UpdateCoinBar.Subscribe<&AutoplayWatch::CoinsPaid>(this);
    game->ShowLevelFailDialog.Subscribe<&AutoplayWatch::Failed>(this);
}

// The HUD opens the fail dialog after the time-over screen itself, without an event; so what
// the screen shows has the last word.
void AutoplayWatch::Update() {
    if (outcome_ != Outcome::Playing) return;
    if (!hud_) hud_.Reset(GetScene()->FindFirstActive<game::HudController>());
    if (!hud_) return;
    const auto shown = [](const engine::Ref<engine::GameObject>& dialog) { return dialog && dialog->ActiveInHierarchy(); };
    if (shown(hud_->levelEnd.levelFailDialog)) Failed();
    if (!shown(hud_->levelEnd.levelCompleteDialog)) return;
    Won();  // the last ring of a stunt course opens it without an event or coins
    Say("level complete");
}

void AutoplayWatch::Listen(game::AutoDriver& driver) { driver.NewGoal.Subscribe<&AutoplayWatch::NewGoal>(this); }

double AutoplayWatch::Clock() const { return engine::Time::Now() - startedAt_; }

void AutoplayWatch::Say(std::string_view text) const {
    if (!narrate) return;
    // A string_view need not end in a zero byte, so its length goes in as the precision. At 12.34
    // s a first hit prints as "[ 12.3 s] hit 1".
    std::printf("[%5.1f s] %.*s\n", Clock(), static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
}

// --- handlers ------------------------------------------------------------------------------

void AutoplayWatch::Objective(std::string_view text) { Say(fmt::format("objective: {}", text)); }

// A countdown of no time is none (the level controller decides what that means, and a chase may
// be won by it): what is left of the one before is what the driver had to spare. Heard before
// the HUD, which still shows the running countdown.
void AutoplayWatch::CountdownShown(float seconds) {
    if (seconds <= 0) {
        // Example: a 90 s countdown is replaced by 0 while the HUD still shows 27.4, so spareLeft_
        // becomes 27.4 and Won() reports that. With no earlier countdown spareLeft_ stays empty.
        if (countdown_) spareLeft_ = HudSecondsLeft();
        return;
    }
    countdown_ = seconds;
    // A new running countdown makes the earlier spare time stale; left in place, Won() would
    // prefer it to the HUD's figure.
    spareLeft_.reset();
    Say(fmt::format("countdown: {:.0f} s", seconds));
}

void AutoplayWatch::ReachedCustomer() {
    customerReached_ = true;
    Say("reached the customer");
}

void AutoplayWatch::ReachedDestination() {
    const game::LevelModel* level = game::MissionPicker::ActiveLevel(*GetScene());
    Say(level && level->parkingLevel ? "parked in the goal" : "reached the drop-off");
}

void AutoplayWatch::TimeUp(std::string_view reason) {
    // The first reason is kept, since Failed() picks the loss from it; later ones are just
    // narrated.
    if (timeUpReason_.empty()) timeUpReason_ = reason;
    Say(fmt::format("time up: {}", reason));
}

void AutoplayWatch::TimeOverScreen() {
    countdownRanOut_ = true;
    Say("the countdown ran out");
}

// The count goes up even with narration off, because the argument is built before Say() checks the
// flag.
void AutoplayWatch::Hit() { Say(fmt::format("hit {}", ++hits_)); }

void AutoplayWatch::NewGoal(std::string_view goal) {
    // The flag is spent on the first drop-off goal after a pickup, so a repeated one gets the
    // plain "heading for the drop-off" line.
    if (goal == "drop-off" && customerReached_) {
        customerReached_ = false;
        return Say("customer aboard, heading for the drop-off");
    }
    Say(fmt::format("heading for the {}", goal));
}

void AutoplayWatch::Won() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Won;
    timeLeft_ = spareLeft_ ? *spareLeft_ : HudSecondsLeft();
}

void AutoplayWatch::CoinsPaid(int coins) {
    if (outcome_ != Outcome::Won || coinsTold_) return;
    coinsTold_ = true;
    Say(fmt::format("level complete: {:+d} coins", coins));
}

void AutoplayWatch::Failed() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Lost;
    timeLeft_ = HudSecondsLeft();
    // Order matters: fuel or busted stands even if the countdown ran out as well. Another reason,
    // or the time-over screen alone, gives "time_over". With neither, FailureVolume() decides by
    // where the car is.
    if (timeUpReason_ == "fuel" || timeUpReason_ == "busted")
        lostReason_ = timeUpReason_;
    else if (countdownRanOut_ || !timeUpReason_.empty())
        lostReason_ = "time_over";
    else
        lostReason_ = FailureVolume();
    Say(fmt::format("level failed ({})", lostReason_));
}

// --- what the screen shows -----------------------------------------------------------------

float AutoplayWatch::HudSecondsLeft() {
    if (!hud_) hud_.Reset(GetScene()->FindFirstActive<game::HudController>());
    return hud_ ? std::max(hud_->countdown.secondsLeft, 0.0f) : 0.0f;
}

// A fall and a drowning both end in the fail dialog; the volume nearest the car tells which.
std::string AutoplayWatch::FailureVolume() const {
    const platform::CarController* car = platform::VehicleKit::FindPlayerVehicle(GetScene());
    if (!car) return "fall";
    const engine::Vec3 at = car->GetTransform().Position();
    float water = std::numeric_limits<float>::infinity();
    for (const auto& root : GetScene()->Roots()) NearestWater(*root, at, water);
    std::vector<game::FallingFailure*> falls;
    GetScene()->FindAllActive(falls);
    float fall = std::numeric_limits<float>::infinity();
    for (const game::FallingFailure* volume : falls)
        fall = std::min(fall, engine::Distance(at, VolumeCentre(*volume->GetGameObject())));
    // Water must be strictly nearer: at 4 against a fall volume at 10 the answer is "water", while
    // a tie, or no volume of either kind (infinity on both sides), gives "fall".
    return water < fall ? "water" : "fall";
}

}  // namespace app
