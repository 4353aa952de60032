/*
 * Checks that the gauges copy the car's speed, rpm and gear while a vehicle is set and read zero
 * otherwise. The fixture puts car and dashboard in one scene but leaves them unlinked, so each
 * test chooses when SetVehicle joins them. One test drives forwards and then in reverse; the other
 * takes the vehicle away by null and by destruction.
 */
#include "platform/vehicle/Dashboard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineTest.h"

namespace {

using platform::CarController;
using platform::Dashboard;

class DashboardTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NewScene();
        car = Current().CreateObject("Car")->AddComponent<CarController>();
        dashboard = Current().CreateObject("Dashboard")->AddComponent<Dashboard>();
    }
    void ExpectMirrorsTheCar() {
        // The car's speed is negative in reverse, while the gauge shows its size without the sign.
        EXPECT_EQ(dashboard->Speed(), std::fabs(car->SpeedKmh()));
        EXPECT_EQ(dashboard->Rpm(), car->EngineRpm());
        EXPECT_EQ(dashboard->Gear(), car->Gear());
    }
    void ExpectZeroGauges() {
        EXPECT_EQ(dashboard->Speed(), 0);
        EXPECT_EQ(dashboard->Rpm(), 0);
        EXPECT_EQ(dashboard->Gear(), 0);
    }

    CarController* car = nullptr;
    Dashboard* dashboard = nullptr;
};

TEST_F(DashboardTest, GaugesFollowTheirVehicleEveryFrame) {
    RunFrames(1);
    ExpectZeroGauges();

    dashboard->SetVehicle(car);
    EXPECT_EQ(dashboard->Vehicle(), car);
    EXPECT_EQ(dashboard->Rpm(), CarController::kIdleRpm) << "read at once, not on the next frame";

    car->SetInput(0, 1, 0);
    for (int second = 0; second < 12; ++second) {
        RunGameSeconds(1);
        SCOPED_TRACE(second);
        ExpectMirrorsTheCar();
    }
    EXPECT_GT(dashboard->Gear(), 1);

    car->SetInput(0, -1, 0);
    // Long enough to lose the forward speed of the first twelve seconds and then back up.
    RunGameSeconds(20);
    ASSERT_LT(car->SpeedKmh(), 0);
    EXPECT_GT(dashboard->Speed(), 0) << "the speedometer reads the same forwards and backwards";
    EXPECT_EQ(dashboard->Gear(), -1);
    ExpectMirrorsTheCar();
}

TEST_F(DashboardTest, GaugesDropToZeroWhenTheVehicleGoes) {
    dashboard->SetVehicle(car);
    car->SetInput(0, 1, 0);
    RunGameSeconds(2);
    ASSERT_GT(dashboard->Speed(), 0);

    dashboard->SetVehicle(nullptr);
    ExpectZeroGauges();

    dashboard->SetVehicle(car);
    engine::GameObject::Destroy(car->GetGameObject());
    // The car pointer is not used after this; the dashboard's own must read null.
    RunFrames(2);
    EXPECT_EQ(dashboard->Vehicle(), nullptr);
    ExpectZeroGauges();
}

}  // namespace
