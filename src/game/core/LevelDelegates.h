/*
 * Announces the stages of a level through one shared hub, found with EventHub's Instance(), which
 * may return null. The events are independent members: nothing here enforces the order in which
 * they are raised.
 */
#pragma once
#include <string_view>

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "game/core/EventHub.h"

namespace game {

// The level flow: level chosen, customer reached, customer aboard, destination reached, time up.
class LevelDelegates : public EventHub<LevelDelegates> {
    CC_COMPONENT(LevelDelegates)
public:
    using SetLevel = engine::Event<>;
    using LevelSet = engine::Event<engine::GameObject*>;
    using UserReachedCustomer = engine::Event<>;
    using CustomerPicked = engine::Event<>;
    using UserReachedDestination = engine::Event<>;
    using TimeUp = engine::Event<std::string_view>;

    SetLevel SetTheLevel{this, "LevelDelegates.SetTheLevel"};
    // Carries a plain GameObject pointer, so a listener shouldn't count on it outliving the
    // object.
    LevelSet LevelIsSet{this, "LevelDelegates.LevelIsSet"};
    UserReachedCustomer ReachedCustomer{this, "LevelDelegates.ReachedCustomer"};
    CustomerPicked CustomerInTaxi{this, "LevelDelegates.CustomerInTaxi"};
    UserReachedDestination ReachedDestination{this, "LevelDelegates.ReachedDestination"};
    TimeUp TimerOver{this, "LevelDelegates.TimerOver"};
};

}  // namespace game
