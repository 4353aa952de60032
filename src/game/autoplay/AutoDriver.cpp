#include "game/autoplay/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/autoplay/RacingLine.h"
#include "game/autoplay/RoadGraph.h"
#include "game/core/LevelModel.h"
#include "game/core/VehicleDelegates.h"
#include "game/cutscenes/StuntIntroCutScene.h"
#include "game/hud/HudController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

using engine::Vec3;

namespace {

constexpr const char* kSteerAxis = "Horizontal";
constexpr const char* kPedalAxis = "Vertical";
constexpr const char* kHandBrakeKey = "Space";
constexpr const char* kObjectiveOk = "HudController.HideObjectiveDialog";
constexpr const char* kResetVehicle = "ResetVehicleControl.ResetVehicle";
constexpr const char* kAnswerCall = "StartingCutScene.OnCallPicked";
constexpr float kFlippedUp = 0.3f;     // the roof's share of up: below this the car lies on its side
constexpr float kStandingKmh = 3;
constexpr float kTrafficGap = 6;       // metres kept to the car in front
constexpr float kTrafficBraking = 4;   // m/s²
constexpr size_t kRouteCapacity = 512;

double Now() { return engine::Time::Now(); }

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

float FlatDistance(const Vec3& a, const Vec3& b) { return Flat(a - b).Length(); }

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

engine::Button* ButtonUnder(const engine::GameObject& object, std::string_view method) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (auto* button = object.GetComponent<engine::Button>(); button && button->method == method) return button;
    for (const auto& child : object.Children())
        if (engine::Button* found = ButtonUnder(*child, method)) return found;
    return nullptr;
}

}  // namespace

void AutoDriver::Reflect(engine::FieldVisitor& v) { v("cruiseKmh", cruiseKmh); }

void AutoDriver::Start() {
    route_.reserve(kRouteCapacity);
    follower_.settings.cruiseKmh = cruiseKmh;
    if (const RoadGraph* graph = GetScene()->FindFirstActive<RoadGraph>()) {
        planner_.SetGraph(graph->nodes, graph->links, graph->laneOffset);
        if (planner_.DroppedLinks() > 0)
            engine::DebugLog::Error("AutoDriver: {} links of {} name nodes that do not exist; they are not driven",
                                    planner_.DroppedLinks(), graph->GetGameObject()->Path());
    }
    traffic_.Watch(*GetScene());
    if (VehicleDelegates* vehicle = VehicleDelegates::Instance())
        vehicle->CarHit.Subscribe<&AutoDriver::OnCarHit>(this);
    else
        engine::DebugLog::Error("AutoDriver: no VehicleDelegates hub in the scene; hits on the car go unnoticed");
}

void AutoDriver::OnDisable() { Release(); }

void AutoDriver::OnCarHit() { hit_ = true; }

void AutoDriver::Update() {
    HudController* hud = Hud();
    platform::CarController* car = Car();
    if (!hud || !car) return Release();
    TapThrough(*hud);
    if (LevelOver(*hud) || ControlsLocked(*hud)) return Apply(DriveControls::Hold());
    WatchForFlip(*car);
    const MissionPicker::Goal goal = MissionPicker::Pick(*GetScene());
    if (!(goal == goal_)) TakeGoal(goal, *car);
    switch (goal_.kind) {
        case MissionPicker::Kind::Park: return Apply(Park(*car));
        case MissionPicker::Kind::Ram: return Apply(Ram(*car));
        case MissionPicker::Kind::FollowLine: return Apply(FollowLine(*car));
        case MissionPicker::Kind::None: break;
    }
    Apply(DriveControls::Hold());
}

// --- what the driver sees ------------------------------------------------------------------

platform::CarController* AutoDriver::Car() {
    if (!car_ || !car_->GetGameObject()->ActiveInHierarchy()) car_.Reset(platform::VehicleKit::FindPlayerVehicle(GetScene()));
    return car_.Get();
}

HudController* AutoDriver::Hud() {
    if (!hud_) hud_.Reset(GetScene()->FindFirstActive<HudController>());
    return hud_.Get();
}

// The taps a player makes to get going: OK on the objective, and answering the phone when the
// opening call rings.
void AutoDriver::TapThrough(HudController& hud) {
    if (Shown(hud.objective.objectiveDialog))
        if (engine::Button* ok = FindButton(hud.objective.objectiveDialog.Get(), kObjectiveOk)) ok->Press();
    if (Shown(hud.cutSceneObject))
        if (engine::Button* answer = FindButton(hud.cutSceneObject.Get(), kAnswerCall)) answer->Press();
}

bool AutoDriver::LevelOver(const HudController& hud) const {
    return Shown(hud.levelEnd.levelCompleteDialog) || Shown(hud.levelEnd.levelFailDialog);
}

// The HUD hides the driving controls while the customer boards and during the phone call; a
// stunt level hands them over when its intro has flown over the course.
bool AutoDriver::ControlsLocked(const HudController& hud) {
    if (hud.controls.gameControls && !hud.controls.gameControls->ActiveInHierarchy()) return true;
    if (!introOver_) {
        if (!introLookedFor_) intro_.Reset(GetScene()->FindFirstActive<StuntIntroCutScene>()), introLookedFor_ = true;
        if (const StuntIntroCutScene* intro = intro_.Get(); intro && intro->IsActiveAndEnabled()) return true;
        introOver_ = true;
    }
    return false;
}

// A car on its roof is righted with the HUD's reset button, when the HUD has one.
void AutoDriver::WatchForFlip(const platform::CarController& car) {
    if (car.GetTransform().Up().y >= kFlippedUp) {
        flippedSince_ = -1;
        return;
    }
    if (flippedSince_ < 0) flippedSince_ = Now();
    if (Now() - flippedSince_ < kFlippedSeconds) return;
    flippedSince_ = Now();
    if (engine::Button* reset = FindButton(nullptr, kResetVehicle)) reset->Press();
}

engine::Button* AutoDriver::FindButton(engine::GameObject* under, std::string_view method) const {
    if (under) return ButtonUnder(*under, method);
    for (const auto& root : GetScene()->Roots())
        if (engine::Button* found = ButtonUnder(*root, method)) return found;
    return nullptr;
}

// --- goals and routes ----------------------------------------------------------------------

void AutoDriver::TakeGoal(const MissionPicker::Goal& goal, const platform::CarController& car) {
    goal_ = goal;
    phase_ = Phase::Driving;
    phaseSince_ = Now();
    hit_ = false;
    targetSeen_ = false;
    targetVelocity_ = {};
    blockedSince_ = creepUntil_ = stuckSince_ = -1;
    switch (goal.kind) {
        case MissionPicker::Kind::Park: {
            PlanTo(goal.object->GetTransform().Position(), car, true);
            const LevelModel* level = MissionPicker::ActiveLevel(*GetScene());
            NewGoal.Raise(goal.dropOff ? "drop-off" : level && level->parkingLevel ? "parking goal" : "pick-up");
            return;
        }
        case MissionPicker::Kind::Ram:
            PlanTo(goal.object->GetTransform().Position(), car, false);
            NewGoal.Raise("chase vehicle");
            return;
        case MissionPicker::Kind::FollowLine:
            follower_.SetPath(goal.line->points, true, goal.line->speeds);
            NewGoal.Raise("racing line");
            return;
        case MissionPicker::Kind::None:
            follower_.Clear();
            return;
    }
}

void AutoDriver::PlanTo(const Vec3& target, const platform::CarController& car, bool stopAtEnd) {
    const engine::Transform& at = car.GetTransform();
    lastPlan_ = Now();
    if (!planner_.Plan(at.Position(), at.Forward(), target, route_)) {
        if (planner_.HasGraph() && !graphReported_)
            engine::DebugLog::Error("AutoDriver: no road on the road graph from ({:.1f}, {:.1f}) to ({:.1f}, {:.1f}); "
                                    "driving straight at it",
                                    at.Position().x, at.Position().z, target.x, target.z);
        graphReported_ = planner_.HasGraph();
        route_.clear();
        route_.push_back(at.Position());
        route_.push_back(target);
    }
    follower_.SetPath(route_, stopAtEnd);
}

void AutoDriver::Replan(const platform::CarController& car) {
    switch (goal_.kind) {
        case MissionPicker::Kind::Park: return PlanTo(goal_.object->GetTransform().Position(), car, true);
        case MissionPicker::Kind::Ram: return PlanTo(goal_.object->GetTransform().Position(), car, false);
        case MissionPicker::Kind::FollowLine: return follower_.SetPath(goal_.line->points, true, goal_.line->speeds);
        case MissionPicker::Kind::None: return;
    }
}

// --- driving -------------------------------------------------------------------------------

// Stops on the spot and holds the brake until it reports; a spot that stays silent (the car
// came to rest beside it) is approached again.
DriveControls AutoDriver::Park(const platform::CarController& car) {
    if (phase_ == Phase::Parked) {
        if (Now() - phaseSince_ < kParkRetrySeconds) return DriveControls::Hold();
        phase_ = Phase::Driving;
        Replan(car);
    }
    const DriveControls controls = Follow(car, nullptr);
    if (!follower_.Arrived()) return controls;
    phase_ = Phase::Parked;
    phaseSince_ = Now();
    return DriveControls::Hold();
}

// How fast the chase vehicle goes, from where it is seen frame by frame (smoothed, so one
// frame's jump does not throw the aim).
void AutoDriver::WatchTarget(const Vec3& target) {
    const float dt = engine::Time::DeltaTime();
    if (targetSeen_ && dt > 0) targetVelocity_ = targetVelocity_ * 0.9f + Flat(target - targetLast_) * (0.1f / dt);
    targetLast_ = target;
    targetSeen_ = true;
}

// Approach faster than the chase vehicle goes, hit, back off, again: the chase counts each hard
// contact once. A getaway car that drives on is aimed at a little ahead of where it is.
DriveControls AutoDriver::Ram(const platform::CarController& car) {
    const engine::GameObject* chase = goal_.object;
    const Vec3 position = car.GetTransform().Position();
    const Vec3 seen = chase->GetTransform().Position();
    WatchTarget(seen);
    if (phase_ == Phase::BackingOff) {
        if (FlatDistance(position, backOffFrom_) < kBackOffMetres && Now() - phaseSince_ < kBackOffSeconds)
            return Reverse(0);
        phase_ = Phase::Driving;
        phaseSince_ = Now();
        hit_ = false;
        Replan(car);
    }
    const float distance = FlatDistance(position, seen);
    const float targetKmh = targetVelocity_.Length() * 3.6f;
    const double lead = std::min(kRamLeadSeconds, static_cast<double>(distance) / (kRamClosingKmh / 3.6));
    const Vec3 target = seen + targetVelocity_ * static_cast<float>(lead);
    const bool pressedAgainst = distance < kContactMetres && std::fabs(car.SpeedKmh()) < kStandingKmh &&
                                Now() - phaseSince_ > 1;
    if (phase_ == Phase::Driving && (hit_ || pressedAgainst)) {
        hit_ = false;
        phase_ = Phase::BackingOff;
        phaseSince_ = Now();
        backOffFrom_ = position;
        return Reverse(0);
    }
    if (phase_ == Phase::Driving && distance < kDirectRamMetres) {
        route_.clear();
        route_.push_back(position);
        route_.push_back(target);
        follower_.SetPath(route_, false);
    } else if (phase_ == Phase::Driving && Now() - lastPlan_ > kRamReplanSeconds) {
        PlanTo(target, car, false);
    }
    // Far behind, it catches up at cruising speed; close in, it rams only a little faster than
    // the target goes, so that a hit counts without wrecking the taxi.
    const float closeInKmh = std::clamp(targetKmh + kRamClosingKmh, kRamKmh, kRamMaxKmh);
    follower_.SetSpeedCap(distance > kDirectRamMetres ? std::max(closeInKmh, cruiseKmh) : closeInKmh);
    return Follow(car, chase);
}

DriveControls AutoDriver::FollowLine(const platform::CarController& car) {
    DriveControls controls = Follow(car, nullptr);
    if (!car.IsGrounded()) controls.steer = 0;  // in the air the wheels steer nothing
    return controls;
}

DriveControls AutoDriver::Follow(const platform::CarController& car, const engine::GameObject* ignore) {
    if (phase_ == Phase::Reversing) {
        if (Now() - phaseSince_ < kReverseSeconds) return Reverse(reverseSteer_);
        phase_ = Phase::Driving;
        phaseSince_ = Now();
        stuckSince_ = -1;
        Replan(car);
    }
    const engine::Transform& at = car.GetTransform();
    DriveControls controls = follower_.Drive(at.Position(), at.Forward(), car.SpeedKmh());
    if (follower_.Arrived()) return controls;
    // Pushed off the road (a crash, a wide turn): a fresh route from where the car is.
    if (goal_.kind == MissionPicker::Kind::Park && follower_.OffPath() > kOffRouteMetres &&
        Now() - lastPlan_ > kReplanSeconds) {
        Replan(car);
        controls = follower_.Drive(at.Position(), at.Forward(), car.SpeedKmh());
    }
    controls = MindTraffic(car, ignore, controls);
    lastSteer_ = controls.steer;
    if (!Stuck(car, controls)) return controls;
    phase_ = Phase::Reversing;
    phaseSince_ = Now();
    reverseSteer_ = lastSteer_ > 0.1f ? -1.0f : 1.0f;
    engine::DebugLog::Info("AutoDriver: stuck at ({:.1f}, {:.1f}); backing out", at.Position().x, at.Position().z);
    return Reverse(reverseSteer_);
}

// Brakes for a car in the corridor ahead; after waiting a while it creeps on, slower than a
// hit counts, in case the other car waits for us.
DriveControls AutoDriver::MindTraffic(const platform::CarController& car, const engine::GameObject* ignore,
                                      DriveControls wanted) {
    const engine::Transform& at = car.GetTransform();
    const float speed = car.SpeedKmh();
    if (creepUntil_ > Now()) {
        DriveControls creep = follower_.Pedal(speed, std::min(kCreepKmh, follower_.TargetKmh()));
        creep.steer = wanted.steer;
        return creep;
    }
    const float gap = traffic_.Ahead(at.Position(), at.Forward(), speed, ignore);
    if (gap < 0) {
        blockedSince_ = -1;
        return wanted;
    }
    if (blockedSince_ < 0) blockedSince_ = Now();
    if (Now() - blockedSince_ > kBlockedSeconds) {
        engine::DebugLog::Info("AutoDriver: waited {:.0f} s behind traffic; creeping on", kBlockedSeconds);
        creepUntil_ = Now() + kCreepSeconds;
        blockedSince_ = -1;
    }
    const float room = std::max(gap - kTrafficGap, 0.0f);
    const float safeKmh = std::sqrt(2 * kTrafficBraking * room) * 3.6f;
    DriveControls braking = follower_.Pedal(speed, std::min(safeKmh, follower_.TargetKmh()));
    braking.steer = wanted.steer;
    return braking;
}

// Throttle held and no headway for a while: something is in the way.
bool AutoDriver::Stuck(const platform::CarController& car, const DriveControls& wanted) {
    const Vec3 position = car.GetTransform().Position();
    const bool pushing = wanted.throttle > 0.3f && !wanted.handBrake;
    if (!pushing || stuckSince_ < 0 || FlatDistance(position, stuckAnchor_) > kStuckMetres) {
        stuckAnchor_ = position;
        stuckSince_ = Now();
        return false;
    }
    return Now() - stuckSince_ > kStuckSeconds;
}

DriveControls AutoDriver::Reverse(float steer) const { return {steer, -1, false}; }

// --- the controls --------------------------------------------------------------------------

void AutoDriver::Apply(const DriveControls& controls) {
    engine::Input::SetAxis(kSteerAxis, controls.steer);
    engine::Input::SetAxis(kPedalAxis, controls.throttle);
    if (controls.handBrake != handBrakeDown_) engine::Input::SetKey(kHandBrakeKey, controls.handBrake);
    handBrakeDown_ = controls.handBrake;
}

void AutoDriver::Release() { Apply({}); }

}  // namespace game
