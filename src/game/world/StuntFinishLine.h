#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class ConstantForce;
class Rigidbody;
}  // namespace engine

namespace platform {
class FollowCamera;
}

namespace game {

// The finish of a stunt course. When the player's vehicle crosses it the end camera comes on
// and the vehicle sails on for 4 real seconds under its own constant force with gravity off
// (its kit controller resting meanwhile), the follow camera holding its place. Then gravity and
// the follow camera return, the fireworks burn for 3 real seconds, and the level is won with 100
// coins. Real time, so a slowed world does not stretch the finish. Every entry starts the
// sequence again; the trigger stays live.
class StuntFinishLine : public engine::Component {
    CC_COMPONENT(StuntFinishLine)
public:
    static constexpr double kFlightSeconds = 4;     // real time
    static constexpr double kFireworksSeconds = 3;  // real time
    static constexpr int kRewardCoins = 100;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine CompleteLevel();

    // Taken from the vehicle manager at start (and again at the finish if it had none yet); a
    // value set in the scene stays when the vehicle manager offers none.
    engine::Ref<engine::GameObject> finishingVehicle;
    engine::Ref<engine::GameObject> fireworks;

private:
    void TakeVehicleAndFireworks();
    void ShowEndCamera(bool shown) const;
    void Fly(bool on);
    void FollowVehicleAgain() const;
    void WinLevel() const;
    platform::FollowCamera* Camera() const;
    engine::Rigidbody* Body() const;
    engine::ConstantForce* Push() const;

    bool restDrive_ = false;  // we switched the vehicle's controller off for the flight
};

}  // namespace game
