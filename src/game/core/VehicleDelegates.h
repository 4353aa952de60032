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
    using DestionationDotVisible = engine::Event<bool>;

    SetVehicle SetTheVehicle{this, "VehicleDelegates.SetTheVehicle"};
    VehicleSet VehicleHasSet{this, "VehicleDelegates.VehicleHasSet"};
    CutScene PlayCutScene{this, "VehicleDelegates.PlayCutScene"};
    ShowCustomer ShowBikeCustomers{this, "VehicleDelegates.ShowBikeCustomers"};
    HideCustomer HideBikeCustomers{this, "VehicleDelegates.HideBikeCustomers"};
    InitOtherVehicle InitiateOtherVehicle{this, "VehicleDelegates.InitiateOtherVehicle"};
    HitByCar CarHit{this, "VehicleDelegates.CarHit"};
    DestionationDotVisible DestionationVisible{this, "VehicleDelegates.DestionationVisible"};
};

}  // namespace game
