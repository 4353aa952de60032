#pragma once
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/autoplay/DriveControls.h"
#include "game/autoplay/MissionPicker.h"
#include "game/autoplay/PathFollower.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/autoplay/TrafficWatch.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace platform {
class CarController;
}

namespace game {

class HudController;
class StuntIntroCutScene;

// The built-in driver: plays a level of a gameplay scene with a player's means only. It reads
// the screen and the world (the HUD's dialogs and controls, the shown parking spots, the chase
// vehicle, the traffic, the road graph and racing lines) and answers with the controls a player
// has: the stick and pedal axes "Horizontal" and "Vertical", the hand brake key "Space", and
// taps on the HUD's buttons. It never moves a body and never talks to the car's controller.
//
// Per frame: tap the objective dialog's OK (and answer the phone of an opening call); hold still while a dialog is up or the controls are
// locked; pick the goal; plan a route to it on a new goal; follow it, slowing for traffic ahead
// and backing out when stuck; park on a spot until it reports, ram a police chase's vehicle
// five times, or drive a stunt course's racing line.
class AutoDriver final : public engine::Component {
    CC_COMPONENT(AutoDriver)
public:
    static constexpr float kRamKmh = 25;
    static constexpr float kBackOffMetres = 10;
    static constexpr double kBackOffSeconds = 4;
    static constexpr float kDirectRamMetres = 40;     // closer than this the chase vehicle is driven at straight
    static constexpr double kRamReplanSeconds = 0.75;  // a getaway car moves on: plan to where it is now
    static constexpr float kRamClosingKmh = 20;        // faster than a driving target, to catch it up
    static constexpr float kRamMaxKmh = 50;
    static constexpr double kRamLeadSeconds = 1.5;     // aims this far ahead of a driving target, at most
    static constexpr float kContactMetres = 5;        // centre to centre, nose to tail
    static constexpr double kBlockedSeconds = 3;      // waiting behind traffic before creeping on
    static constexpr double kCreepSeconds = 3;
    static constexpr float kCreepKmh = 5;             // slower than a counted hit
    static constexpr double kStuckSeconds = 2;
    static constexpr float kStuckMetres = 1;
    static constexpr double kReverseSeconds = 2;
    static constexpr double kFlippedSeconds = 2;
    static constexpr double kParkRetrySeconds = 5;    // parked and not reported: try again
    static constexpr float kOffRouteMetres = 15;      // this far off the route, plan a new one
    static constexpr double kReplanSeconds = 2;       // but not more often than this

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // What the driver heads for next: "pick-up", "drop-off", "parking goal", "chase vehicle",
    // "racing line".
    engine::Event<std::string_view> NewGoal{this, "AutoDriver.NewGoal"};

    float cruiseKmh = 55;

private:
    enum class Phase { Driving, Parked, Reversing, BackingOff };

    platform::CarController* Car();
    HudController* Hud();
    void TapThrough(HudController& hud);
    bool LevelOver(const HudController& hud) const;
    bool ControlsLocked(const HudController& hud);
    void WatchForFlip(const platform::CarController& car);
    engine::Button* FindButton(engine::GameObject* under, std::string_view method) const;

    void TakeGoal(const MissionPicker::Goal& goal, const platform::CarController& car);
    void PlanTo(const engine::Vec3& target, const platform::CarController& car, bool stopAtEnd);
    void Replan(const platform::CarController& car);
    DriveControls Park(const platform::CarController& car);
    DriveControls Ram(const platform::CarController& car);
    void WatchTarget(const engine::Vec3& target);
    DriveControls FollowLine(const platform::CarController& car);
    DriveControls Follow(const platform::CarController& car, const engine::GameObject* ignore);
    DriveControls MindTraffic(const platform::CarController& car, const engine::GameObject* ignore, DriveControls wanted);
    DriveControls Reverse(float steer) const;
    bool Stuck(const platform::CarController& car, const DriveControls& wanted);
    void OnCarHit();
    void Apply(const DriveControls& controls);
    void Release();

    RoutePlanner planner_;
    PathFollower follower_;
    TrafficWatch traffic_;
    std::vector<engine::Vec3> route_;
    MissionPicker::Goal goal_;
    Phase phase_ = Phase::Driving;
    engine::Ref<platform::CarController> car_;
    engine::Ref<HudController> hud_;
    bool introOver_ = false;
    bool introLookedFor_ = false;  // the scene is searched once for the intro, not every frame
    engine::Ref<StuntIntroCutScene> intro_;

    double phaseSince_ = 0;
    double blockedSince_ = -1;
    double creepUntil_ = -1;
    engine::Vec3 stuckAnchor_;
    double stuckSince_ = -1;
    double flippedSince_ = -1;
    double lastPlan_ = 0;
    float lastSteer_ = 0;
    float reverseSteer_ = 0;
    engine::Vec3 backOffFrom_;
    engine::Vec3 targetLast_;      // the chase vehicle as last seen, and how fast it goes
    engine::Vec3 targetVelocity_;
    bool targetSeen_ = false;
    bool hit_ = false;
    bool handBrakeDown_ = false;
    bool graphReported_ = false;
};

}  // namespace game
