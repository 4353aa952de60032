#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace platform {
class PathMover;
}

namespace game {

class ChaseRoute;

// On a chase vehicle (beside its PathMover): when the vehicle manager places and shows it, it
// drives the active level's ChaseRoute from the chase start; when hidden it stops. A tailing
// route makes it wait while the player's vehicle is close ahead, so it follows without ramming;
// a route with a stun holds it still for a moment after each hit, so the taxi can back off and
// ram again.
class ChaseDriver : public engine::Component {
    CC_COMPONENT(ChaseDriver)
public:
    void Reflect(engine::FieldVisitor&) override {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The route it drives now; nullptr while it stands.
    const ChaseRoute* Route() const { return route_.Get(); }
    bool WaitingForGap() const { return waitingForGap_; }

private:
    static constexpr float kResumeGapFactor = 1.25f;  // waits at keepGap, drives on beyond this share

    ChaseRoute* FindRoute() const;
    bool PlayerTooClose(float gap) const;
    void OnCarHit();

    engine::Ref<ChaseRoute> route_;
    engine::Ref<platform::PathMover> mover_;
    double stunUntil_ = 0;  // game time
    bool waitingForGap_ = false;
    bool subscribed_ = false;
};

}  // namespace game
