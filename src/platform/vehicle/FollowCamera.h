#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/vehicle/CarController.h"

namespace platform {

// The views of the follow camera, in the order the camera button steps through them.
enum class CameraMode : int { ThirdPerson = 0, FirstPerson = 1, Wheel = 2, Fixed = 3, Cinematic = 4, Top = 5, Orbit = 6 };
inline constexpr int kCameraModeCount = 7;

// Sits on the camera object and places that object every LateUpdate for the current view of its
// target vehicle:
//   third person  `distance` behind the vehicle's rear and `height` above its roof, looking at
//                 it (the body is the vehicle's box collider; without one, its origin);
//   first person  the driver's view from just above the roof over the windscreen, looking
//                 ahead and a little down (without a body box: above `seatOffset`);
//   wheel         low beside the rear-left wheel, outboard of the body, looking ahead;
//   fixed         where it was when the view began, turning to keep the vehicle in sight,
//                 and a new roadside spot ahead once the vehicle is `cinematicRange` away;
//   cinematic     at a vantage point ahead of and beside the vehicle, watching it pass; a new
//                 point is taken once the vehicle is `cinematicRange` away;
//   top           `topHeight` above and some way behind the vehicle, looking down at it at a
//                 slant, so the guidance arrow over the roof does not hide it;
//   orbit         circling the vehicle at `orbitSpeed` degrees per second.
// Third person and top glide towards their place (`followSharpness`, per second; 0 is rigid);
// ResetCamera puts the camera in place at once. Without a target the camera holds its place.
// No view's near plane lies inside the vehicle's box, and the views that stand off the vehicle
// come forward to just short of a wall or building between them and it.
class FollowCamera final : public engine::Component {
    CC_COMPONENT(FollowCamera)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    // Follows `vehicle` from now on. Null is refused: ClearTarget says that on purpose.
    void SetTarget(CarController* vehicle);
    // Stops following; the camera stays where it is.
    void ClearTarget();
    CarController* Target() const { return target.Get(); }
    // The third-person offsets, in metres behind the rear and above the roof.
    void SetFollowOffset(float height, float distance);

    CameraMode Mode() const { return mode; }
    void SetMode(CameraMode next);
    // The camera button: the next view, after orbit back to third person.
    void NextMode();
    // A short shake of the view (a hard hit): up to `amplitude` metres, dying away over `seconds`.
    void Shake(float amplitude, float seconds);
    bool IsShaking() const { return shakeLeft_ > 0; }
    // Keeps the current view, starts it afresh (new vantage point, orbit from behind) and puts
    // the camera in its place at once, with no glide.
    void ResetCamera();

    // The view a new camera starts in, unless its file names one: the player's chosen view.
    static void SetStartMode(CameraMode start) { startMode_ = start; }
    static CameraMode StartMode() { return startMode_; }

    engine::Ref<CarController> target;
    CameraMode mode = startMode_;
    float height = 2.2f;
    float distance = 5.5f;
    float lookHeight = 0.8f;  // the point looked at, above the vehicle's origin
    float followSharpness = 6;
    engine::Vec3 seatOffset{-0.35f, 1.15f, 0.1f};
    float topHeight = 18;
    float orbitDistance = 7;
    float orbitHeight = 2.5f;
    float orbitSpeed = 15;
    float cinematicRange = 35;

private:
    static inline CameraMode startMode_ = CameraMode::ThirdPerson;

    void Place(bool snap);
    void BeginView(const engine::Transform& vehicle);
    void Glide(const engine::Vec3& place, bool snap);
    engine::Vec3 ThirdPersonPoint(const CarController& vehicle) const;
    engine::Vec3 LookPoint(const engine::Transform& vehicle) const;
    engine::Vec3 WheelViewPoint(const CarController& vehicle) const;
    engine::Vec3 DriverViewPoint(const CarController& vehicle) const;
    void KeepClearOfScenery(const CarController& vehicle);
    engine::Vec3 CinematicPoint(const engine::Transform& vehicle) const;

    void ApplyShake();

    engine::Vec3 anchor_;   // fixed and cinematic: the point the camera stays at
    float shakeAmplitude_ = 0, shakeSeconds_ = 0, shakeLeft_ = 0;
    float orbitAngle_ = 0;  // degrees about the up axis
    bool viewBegun_ = false;
};

}  // namespace platform
