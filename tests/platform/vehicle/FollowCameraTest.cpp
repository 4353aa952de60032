/*
 * Compares the follow camera's place and direction with values worked out from the car's
 * transform, for each view and for a change of target, a wall and a sharp turn. Most tests set a
 * mode or offset, then call ResetCamera to snap the camera into place or run frames to let it
 * glide there. The expected-place helpers read the car afresh at each call, so they stay right
 * after a test moves it. Both objects sit in a scene of their own, with the target already set
 * when a test begins.
 */
#include "platform/vehicle/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/DebugLog.h"
#include "engine/math/Angle.h"
#include "engine/physics/Collider.h"
#include "engine/object/MethodRegistry.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;
using platform::CameraMode;
using platform::CarController;
using platform::FollowCamera;

// The tolerance holds for each axis separately. The default suits a camera that has snapped into
// place; checks made after a glide pass 0.01 instead.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera faces `point`.
void ExpectLooksAt(const engine::Transform& camera, const Vec3& point) {
    // Both sides are unit vectors, so the distance to the point does not matter, and 1e-3 allows
    // roughly 0.06 degrees. The camera must not stand on the point itself, which would leave no
    // direction to compare.
    ExpectNear(camera.Forward(), (point - camera.Position()).Normalized(), 1e-3f);
}

// A parked car facing +x at (10, 0, 5) and a camera following it.
class FollowCameraTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NewScene();
        engine::GameObject* carObject = Current().CreateObject("Car");
        carObject->GetTransform().SetPosition({10, 0, 5});
        // A yaw of 90 turns forward from +z to +x, so behind the car means a smaller x.
        // BehindTheCar(1, 4) gives (10 - 4, 0 + 1, 5) = (6, 1, 5).
        carObject->GetTransform().SetEulerAngles({0, 90, 0});
        car = carObject->AddComponent<CarController>();
        camera = Current().CreateObject("Camera")->AddComponent<FollowCamera>();
        camera->SetTarget(car);
        RunFrames(1);
    }
    engine::Transform& Car() { return car->GetTransform(); }
    engine::Transform& Cam() { return camera->GetTransform(); }
    // Measures from the car's origin, so a test that gives the car a body box has to add the roof
    // height and the rear overhang itself.
    Vec3 BehindTheCar(float height, float distance) {
        return Car().Position() - Car().Forward() * distance + Vec3::Up() * height;
    }
    Vec3 LookPoint() { return Car().Position() + Vec3::Up() * camera->lookHeight; }

    CarController* car = nullptr;
    FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, TheCameraButtonStepsThroughAllSevenViewsAndWrapsAround) {
    EXPECT_EQ(camera->Mode(), CameraMode::ThirdPerson);
    std::string error;
    // The seventh step comes back to 0, the starting view, and the eighth shows that stepping goes
    // on after the wrap.
    for (int expected : {1, 2, 3, 4, 5, 6, 0, 1}) {
        // Called by its registered name, not directly, so losing the registration fails the test
        // too, with the reason in the message.
        ASSERT_TRUE(engine::MethodRegistry::Invoke(*camera, "FollowCamera.NextMode", "", error)) << error;
        EXPECT_EQ(static_cast<int>(camera->Mode()), expected);
        RunFrames(1);
    }
    EXPECT_TRUE(engine::MethodRegistry::Has("FollowCamera.ResetCamera"));
}

TEST_F(FollowCameraTest, SetModeRefusesNumbersThatAreNoView) {
    // A view other than the starting one, so that falling back to the default would be noticed.
    camera->SetMode(CameraMode::Top);
    // One past the last view and one before the first. Each refusal logs one error, hence the
    // count of two below.
    for (int bad : {7, -1}) {
        camera->SetMode(static_cast<CameraMode>(bad));
        EXPECT_EQ(camera->Mode(), CameraMode::Top);
    }
    EXPECT_EQ(engine::DebugLog::Count("is not a camera mode", engine::LogLevel::Error), 2u);
}

TEST_F(FollowCameraTest, ThirdPersonSitsBehindAndAboveByTheFollowOffsets) {
    struct Offset { float height, distance; };
    // The list is built before the first SetFollowOffset, so the middle case holds the offsets the
    // camera starts with, between a close pair and a far one.
    for (Offset o : {Offset{1.3f, 1.7f}, Offset{camera->height, camera->distance}, Offset{4, 10}}) {
        SCOPED_TRACE(testing::Message() << o.height << ", " << o.distance);
        camera->SetFollowOffset(o.height, o.distance);
        // No frame runs before the check: a reset has to place the camera at once, without
        // gliding.
        camera->ResetCamera();
        ExpectNear(Cam().Position(), BehindTheCar(o.height, o.distance));
        ExpectLooksAt(Cam(), LookPoint());

        // The car moves and turns; the camera glides back into the same place behind it.
        Car().SetPosition(Car().Position() + Vec3{-20, 0, 7});
        // Each pass adds a quarter turn, so the three passes start from yaw 90, 180 and 270 and
        // the offsets are tried along different world axes.
        Car().Rotate({0, 90, 0});
        RunGameSeconds(3);
        ExpectNear(Cam().Position(), BehindTheCar(o.height, o.distance), 0.01f);
        ExpectLooksAt(Cam(), LookPoint());
    }
}

TEST_F(FollowCameraTest, ThirdPersonMeasuresFromTheRearAndTheRoofOfTheBody) {
    // A 4.4 m long, 1.5 m tall body standing on the car's origin: the challenge mode's close
    // offsets put the camera behind the bumper, not inside the car.
    auto* body = car->GetGameObject()->AddComponent<engine::BoxCollider>();
    body->center = {0, 0.75f, 0};
    body->size = {1.8f, 1.5f, 4.4f};
    camera->SetFollowOffset(1.3f, 1.7f);
    camera->ResetCamera();
    // The box reaches from 0 to 1.5 in height and 2.2 behind the origin, and the offsets start
    // there: 1.5 + 1.3 = 2.8 up and 2.2 + 1.7 = 3.9 back. Without a collider, as in the test
    // above, they start from the origin.
    ExpectNear(Cam().Position(), BehindTheCar(1.5f + 1.3f, 2.2f + 1.7f));
    ExpectLooksAt(Cam(), LookPoint());
}

TEST_F(FollowCameraTest, ClearTargetHoldsThePlaceWhileTheVehicleDrivesOff) {
    camera->ResetCamera();
    const engine::Pose held = Cam().WorldPose();
    camera->ClearTarget();
    EXPECT_EQ(camera->Target(), nullptr);

    car->SetInput(0.4f, 1, 0);
    RunGameSeconds(2);
    // Guards the next check: a held pose proves nothing unless the car has really driven away.
    ASSERT_GT(Distance(Car().Position(), {10, 0, 5}), 5);
    // Compared exactly, rotation included: without a target the camera may neither creep nor turn.
    EXPECT_EQ(Cam().WorldPose(), held);

    // The target is already clear, so this looks for the logged message and for the target staying
    // null.
    camera->SetTarget(nullptr);
    EXPECT_TRUE(engine::DebugLog::Contains("no vehicle given"));
    EXPECT_EQ(camera->Target(), nullptr);

    // Full brake before the camera takes the car back, since a camera gliding after a moving car
    // could trail it by more than the 1 cm allowed below.
    car->SetInput(0, 0, 1);
    RunGameSeconds(2);
    camera->SetTarget(car);
    EXPECT_EQ(camera->Target(), car);
    RunGameSeconds(3);
    ExpectNear(Cam().Position(), BehindTheCar(camera->height, camera->distance), 0.01f);
}

TEST_F(FollowCameraTest, CinematicShowsAtOnceWatchesFromItsPointAndGivesBackTheSavedView) {
    camera->SetMode(CameraMode::FirstPerson);
    RunFrames(1);
    // The caller keeps the old mode and hands it back through SetMode later; a reset alone does
    // not leave the cinematic view.
    const CameraMode saved = camera->Mode();
    const Vec3 driverView = Cam().Position();

    camera->SetMode(CameraMode::Cinematic);
    camera->ResetCamera();
    EXPECT_EQ(camera->Mode(), CameraMode::Cinematic) << "a reset keeps the view it was given";
    const Vec3 vantage = Cam().Position();
    EXPECT_GT(Distance(vantage, Car().Position()), 3) << "watched from outside the car";
    EXPECT_LT(Distance(vantage, Car().Position()), camera->cinematicRange);
    ExpectLooksAt(Cam(), LookPoint());

    // The car slides without turning. The watching camera must therefore turn but not move, while
    // the driver's view shifts by the same 6 m, which the last check relies on.
    Car().SetPosition(Car().Position() + Vec3{6, 0, 0});
    RunFrames(5);
    ExpectNear(Cam().Position(), vantage);
    ExpectLooksAt(Cam(), LookPoint());

    camera->SetMode(saved);
    camera->ResetCamera();
    EXPECT_EQ(camera->Mode(), CameraMode::FirstPerson);
    ExpectNear(Cam().Position(), driverView + Vec3{6, 0, 0});  // the driver's view, where the car is now
}

TEST_F(FollowCameraTest, EveryViewPlacesTheCameraForWhatItShows) {
    {
        SCOPED_TRACE("first person: the driver's view from above the seat, looking ahead and a little down");
        camera->SetMode(CameraMode::FirstPerson);
        RunFrames(1);
        // In the car's own space x is right, y up and z ahead, so the limits hold whatever the
        // heading. The blocks share one car and camera and run in order, each setting its own mode
        // first.
        const Vec3 local = Car().InverseTransformPoint(Cam().Position());
        EXPECT_NEAR(local.z, camera->seatOffset.z, 1e-3f);
        EXPECT_GT(local.y, camera->seatOffset.y);
        // Directions are turned by the inverse rotation alone, as position plays no part. A z
        // above 0.98 keeps the view within about 11 degrees of straight ahead, and a y below -0.05
        // dips it by about 3 degrees or more.
        const Vec3 forward = (Car().Rotation().Inverse() * Cam().Forward());
        EXPECT_GT(forward.z, 0.98f) << "ahead";
        EXPECT_LT(forward.y, -0.05f) << "a little down, at the road";
    }
    {
        SCOPED_TRACE("wheel: low on the left, beside the rear axle");
        camera->SetMode(CameraMode::Wheel);
        RunFrames(1);
        const Vec3 local = Car().InverseTransformPoint(Cam().Position());
        EXPECT_LT(local.x, -1) << "outboard on the left";
        EXPECT_LT(local.y, 1) << "low";
        EXPECT_LT(local.z, 0) << "towards the rear";
        ExpectNear(Cam().Forward(), Car().Forward());
    }
    {
        SCOPED_TRACE("top: high above and behind, looking down at the car at a slant, heading up the screen");
        camera->SetMode(CameraMode::Top);
        camera->ResetCamera();
        const Vec3 local = Car().InverseTransformPoint(Cam().Position());
        EXPECT_NEAR(local.y, camera->topHeight, 1e-3f);
        EXPECT_LT(local.z, -5) << "behind, so the arrow over the roof does not hide the car";
        const Vec3 forward = (Car().Rotation().Inverse() * Cam().Forward());
        // More than about 44 degrees below the horizon, while the next check rules out looking
        // straight down.
        EXPECT_LT(forward.y, -0.7f) << "mostly down";
        EXPECT_GT(forward.z, 0.2f) << "towards the road ahead";
        // The forward vector cannot show how the picture is rolled about the line of sight, so the
        // camera's up is checked as well.
        EXPECT_GT((Car().Rotation().Inverse() * Cam().Up()).z, 0.5f) << "the heading is up the screen";
    }
    {
        SCOPED_TRACE("fixed: stays where the view began and keeps the car in sight");
        camera->SetMode(CameraMode::ThirdPerson);
        camera->ResetCamera();
        const Vec3 start = Cam().Position();
        // No reset follows, so the place to be held is the one the third-person view has just
        // left.
        camera->SetMode(CameraMode::Fixed);
        Car().SetPosition(Car().Position() + Vec3{0, 0, 8});
        RunFrames(3);
        ExpectNear(Cam().Position(), start);
        ExpectLooksAt(Cam(), LookPoint());
    }
    {
        SCOPED_TRACE("orbit: circles the car at its distance, starting from behind");
        camera->SetMode(CameraMode::Orbit);
        camera->ResetCamera();
        const Vec3 start = Cam().Position();
        const Vec3 behind = Car().Position() - Car().Forward() * camera->orbitDistance + Vec3::Up() * camera->orbitHeight;
        ExpectNear(start, behind);
        RunGameSeconds(2);
        const Vec3 offset = Cam().Position() - Car().Position();
        // Height is dropped because orbitDistance is the radius on the ground plane. A camera
        // standing still would pass this too, which is why the next check asks for movement.
        EXPECT_NEAR(Vec3(offset.x, 0, offset.z).Length(), camera->orbitDistance, 1e-3f);
        EXPECT_GT(Distance(Cam().Position(), start), 2) << "it moved round";
        ExpectLooksAt(Cam(), LookPoint());
    }
}

// The taxi's body box, and the near plane of a 60 degree camera at 0.3 m on the widest phone
// shape the game supports: no view may show the inside of the body.
TEST_F(FollowCameraTest, NoViewsNearPlaneLiesInsideTheCarsBox) {
    auto* box = car->GetGameObject()->AddComponent<engine::BoxCollider>();
    box->center = {0, 0.75f, 0};
    box->size = {1.8f, 1.5f, 4.4f};
    constexpr float kNear = 0.3f, kHalfFov = 30 * engine::kDegToRad, kAspect = 19.5f / 9;
    // Half the near plane's size: 0.3 * tan 30 is about 0.173 high, and times 19.5 / 9 about 0.375
    // wide.
    const float halfHeight = kNear * std::tan(kHalfFov), halfWidth = halfHeight * kAspect;
    // Moves the point into the car's space and compares it with half the box on each axis: 0.9,
    // 0.75 and 2.2. A point exactly on a face counts as outside.
    auto inside = [&](const Vec3& world) {
        const Vec3 p = Car().InverseTransformPoint(world) - box->center;
        return std::fabs(p.x) < box->size.x / 2 && std::fabs(p.y) < box->size.y / 2 && std::fabs(p.z) < box->size.z / 2;
    };
    for (int m = 0; m < platform::kCameraModeCount; ++m) {
        SCOPED_TRACE(m);
        camera->SetMode(static_cast<CameraMode>(m));
        camera->ResetCamera();
        RunGameSeconds(0.5);  // an orbit under way, a glide settled
        const engine::Transform& cam = Cam();
        const Vec3 centre = cam.Position() + cam.Forward() * kNear;
        EXPECT_FALSE(inside(cam.Position()));
        // Tries the corners, edge middles and centre of the near plane. A corner lies about 0.51 m
        // from the camera, so it can dip into the body while the camera itself is outside.
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f})
                EXPECT_FALSE(inside(centre + cam.Right() * (sx * halfWidth) + cam.Up() * (sy * halfHeight)))
                    << "near plane point " << sx << ", " << sy;
    }
}

TEST_F(FollowCameraTest, AWallBehindTheCarBringsTheChaseViewInFrontOfIt) {
    camera->ResetCamera();
    const float freeX = Cam().Position().x;
    // Without the wall the camera must sit beyond where the wall will stand, or the test would
    // show nothing.
    ASSERT_LT(freeX, 6);
    engine::GameObject* wall = Current().CreateObject("Wall");
    wall->GetTransform().SetPosition({7, 1, 5});
    wall->AddComponent<engine::BoxCollider>()->size = {0.5f, 6, 10};  // the wall runs across, 3 m behind the car
    RunFrames(2);
    camera->ResetCamera();
    // The wall is 0.5 thick around x = 7, so its near face is at 7 + 0.25 = 7.25.
    EXPECT_GT(Cam().Position().x, 7.25f) << "on the car's side of the wall";
    EXPECT_LT(Cam().Position().x, 10) << "still behind the car";
    ExpectLooksAt(Cam(), LookPoint());
}

TEST_F(FollowCameraTest, TheChaseViewSwingsBehindWithinASecondOfATurn) {
    camera->ResetCamera();
    Car().SetEulerAngles({0, 180, 0});  // a hand-brake turn: facing the other way
    RunGameSeconds(1);
    const Vec3 back = Cam().Position() - Car().Position();
    const Vec3 flat = Vec3{back.x, 0, back.z}.Normalized();
    // The dot product of two unit vectors is the cosine of the angle between them; above cos 15,
    // about 0.966, the camera is within 15 degrees of straight behind. Height was dropped so that
    // only the bearing counts.
    EXPECT_GT(flat.Dot(-Car().Forward()), std::cos(15 * engine::kDegToRad)) << "behind the car again";
}

}  // namespace
