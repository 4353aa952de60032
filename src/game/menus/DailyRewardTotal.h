#pragma once
#include "engine/object/Component.h"

namespace game {

// While enabled, adds every claimed daily reward's amount to the running total "MY_REWARD_KEY"
// and saves the settings store at once. It listens to the calendar on its own object.
class DailyRewardTotal : public engine::Component {
    CC_COMPONENT(DailyRewardTotal)
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnRewardClaimed(int day);
};

}  // namespace game
