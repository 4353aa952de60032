/*
 * Checks scene lookups against one small street loaded from JSON, laid out so that scene order,
 * active objects and enabled components decide the answers. The fixture loads the street afresh
 * for each test, which then asks for vehicles, camera or dashboard, in places after switching
 * objects on or off. Within a test those switches add up, so its steps depend on their order.
 */
#include "platform/vehicle/VehicleKit.h"

#include <gtest/gtest.h>

#include "engine/log/DebugLog.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

using platform::CarController;
using platform::VehicleKit;

class VehicleKitTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Street", R"({"name": "Street", "objects": [
            {"name": "Showroom", "active": false, "children": [
                {"name": "Parked", "components": [{"type": "CarController"}]}]},
            {"name": "Wreck", "components": [{"type": "CarController", "enabled": false}]},
            {"name": "Traffic", "children": [{"name": "Van", "components": [{"type": "BoxCollider"}]}]},
            {"name": "Player", "components": [{"type": "CarController"}],
             "children": [{"name": "Body", "children": [{"name": "Bumper", "components": [{"type": "BoxCollider"}]}]}]},
            {"name": "Second", "components": [{"type": "CarController"}]},
            {"name": "Camera", "components": [{"type": "FollowCamera"}]},
            {"name": "HUD", "children": [{"name": "Gauges", "components": [{"type": "Dashboard"}]}]}]})");
    }
    // The result of Find is used unchecked, so the path must name an object in the scene; inactive
    // ones are found too.
    CarController* CarAt(const char* path) { return Current().Find(path)->GetComponent<CarController>(); }
};

TEST_F(VehicleKitTest, ThePlayersVehicleIsTheFirstActiveOneInSceneOrder) {
    EXPECT_EQ(VehicleKit::FindPlayerVehicle(&Current()), CarAt("Player"));

    Current().Find("Player")->SetActive(false);
    EXPECT_EQ(VehicleKit::FindPlayerVehicle(&Current()), CarAt("Second"));

    // Showroom stands first in the scene, so once it is active its parked car comes before Second,
    // although it is a child object.
    Current().Find("Showroom")->SetActive(true);
    EXPECT_EQ(VehicleKit::FindPlayerVehicle(&Current()), CarAt("Showroom/Parked"));

    Current().Find("Showroom")->SetActive(false);
    Current().Find("Second")->SetActive(false);
    // Player is still off from above, so the only active object left with a controller is Wreck,
    // whose component is disabled.
    EXPECT_EQ(VehicleKit::FindPlayerVehicle(&Current()), nullptr) << "a disabled controller does not drive";
}

TEST_F(VehicleKitTest, AnythingOnAVehicleIsAVehicle) {
    EXPECT_TRUE(VehicleKit::IsVehicle(Current().Find("Player")));
    EXPECT_TRUE(VehicleKit::IsVehicle(Current().Find("Player/Body/Bumper"))) << "a collider deep in the car";
    EXPECT_TRUE(VehicleKit::IsVehicle(Current().Find("Showroom/Parked")));
    EXPECT_FALSE(VehicleKit::IsVehicle(Current().Find("Traffic/Van")));
    // Showroom only holds a car beneath it: what counts is a controller on the object or above it,
    // not below.
    EXPECT_FALSE(VehicleKit::IsVehicle(Current().Find("Showroom")));
    EXPECT_FALSE(VehicleKit::IsVehicle(nullptr));
}

TEST_F(VehicleKitTest, FindsTheCameraAndTheDashboard) {
    EXPECT_EQ(VehicleKit::FollowCameraOf(&Current()), Current().Find("Camera")->GetComponent<platform::FollowCamera>());
    EXPECT_EQ(VehicleKit::DashboardOf(&Current()), Current().Find("HUD/Gauges")->GetComponent<platform::Dashboard>());

    // Gauges itself is not touched; its inactive parent is enough to hide the dashboard.
    Current().Find("HUD")->SetActive(false);
    EXPECT_EQ(VehicleKit::DashboardOf(&Current()), nullptr);

    EXPECT_EQ(VehicleKit::FindPlayerVehicle(nullptr), nullptr);
    // The base SetUp clears the captured log, so an earlier test's message cannot satisfy this.
    EXPECT_TRUE(engine::DebugLog::Contains("no scene"));
}

}  // namespace
