#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

// A customer figure waiting at a pick-up point. The one enabled last is the current passenger:
// when the customer boards, the level controller seats that passenger's figure on the vehicle.
class Passenger : public engine::Component {
    CC_COMPONENT(Passenger)
public:
    void Reflect(engine::FieldVisitor& v) override { v("passengerNumber", passengerNumber); }
    void OnEnable() override;

    // Sets the animator's bool "Walk".
    void Walk(bool value);

    // Outlives the scene; the passengers of the next scene set it again.
    static inline engine::Ref<Passenger> currentPassenger;

    int passengerNumber = 0;  // the figure among the vehicle rider's riderObjects
    engine::Ref<engine::Animator> passengerAnimator;
};

}  // namespace game
