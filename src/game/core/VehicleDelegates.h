#pragma once
#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "game/core/EventHub.h"

namespace game {

// The player's vehicle and the vehicles of a chase.
class VehicleDelegates : public EventHub<VehicleDelegates> {
    CC_COMPONENT(VehicleDelegates)
public:
    using SetVehicle = engine::Event<>;
    using VehicleSet = engine::Event<engine::GameObject*>;
    using CutScene = engine::Event<>;
    using ShowCustomer = engine::Event<>;
    using HideCustomer = engine::Event<>;
    using InitOtherVehicle = engine::Event<>;
    using HitByCar = engine::Event<>;
    using DestinationDotVisible = engine::Event<bool>;

    SetVehicle SetTheVehicle{this, "VehicleDelegates.SetTheVehicle"};
    VehicleSet VehicleIsSet{this, "VehicleDelegates.VehicleIsSet"};
    CutScene PlayCutScene{this, "VehicleDelegates.PlayCutScene"};
    ShowCustomer ShowCustomers{this, "VehicleDelegates.ShowCustomers"};
    HideCustomer HideCustomers{this, "VehicleDelegates.HideCustomers"};
    InitOtherVehicle InitChaseVehicle{this, "VehicleDelegates.InitChaseVehicle"};
    HitByCar CarHit{this, "VehicleDelegates.CarHit"};
    // Raised after CarHit when the striker is the level's chase vehicle: only those hits catch.
    HitByCar ChaseCarHit{this, "VehicleDelegates.ChaseCarHit"};
    DestinationDotVisible DestinationVisible{this, "VehicleDelegates.DestinationVisible"};
};

}  // namespace game
