#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/vehicle/CarController.h"

namespace platform {

// The gauges of one vehicle: speed (km/h, never negative), engine rpm and gear, read from the
// vehicle every frame. Without a vehicle, or once it is gone, every gauge reads 0.
class Dashboard final : public engine::Component {
    CC_COMPONENT(Dashboard)
public:
    void Reflect(engine::FieldVisitor& v) override { v("vehicle", vehicle); }
    void Start() override { ReadGauges(); }
    void Update() override { ReadGauges(); }

    // The gauges show `car` from now on (null: none); they are read at once.
    void SetVehicle(CarController* car);
    CarController* Vehicle() const { return vehicle.Get(); }

    float Speed() const { return speed_; }
    float Rpm() const { return rpm_; }
    int Gear() const { return gear_; }

    engine::Ref<CarController> vehicle;

private:
    void ReadGauges();

    float speed_ = 0;
    float rpm_ = 0;
    int gear_ = 0;
};

}  // namespace platform
