/*
 * Samples a car's speed, rpm and gear into fields; the getters return the last reading, and -20
 * km/h shows as 20.
 */
#include "platform/vehicle/Dashboard.h"

#include <cmath>

namespace platform {

void Dashboard::SetVehicle(CarController* car) {
    vehicle.Reset(car);
    ReadGauges();
}

void Dashboard::ReadGauges() {
    const CarController* car = vehicle.Get();
    speed_ = car ? std::fabs(car->SpeedKmh()) : 0.0f;
    rpm_ = car ? car->EngineRpm() : 0.0f;
    gear_ = car ? car->Gear() : 0;
}

}  // namespace platform
