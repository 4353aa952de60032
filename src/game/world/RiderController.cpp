/*
 * Turns the vehicle's state into driver animation, and contact with water into a failed level.
 * Each Update first refreshes the inputs from the car and its body, then hands them to the
 * animator, so the figure shows this frame's values. Collisions only raise the impact input, which
 * later updates let fade. The handlebar and the water failure run as routines beside Update; the
 * failure holds a time-scale request under this component's address until the routine or OnDisable
 * releases it.
 */
#include "game/world/RiderController.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleRequests.h"
#include "game/core/LevelDelegates.h"
#include "game/core/TimeScalePriority.h"
#include "game/hud/HudController.h"
#include "game/world/SlowMotion.h"
#include "platform/vehicle/VehicleKit.h"

namespace game {

namespace {
constexpr float kKmhPerMs = 3.6f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Animator parameters named in the scene; an unnamed one is simply not driven.
void SetBoolIfNamed(engine::Animator& animator, const std::string& name, bool value) {
    if (!name.empty()) animator.SetBool(name, value);
}
}  // namespace

void RiderController::Reflect(engine::FieldVisitor& v) {
    v("carController", carController);
    v("carRigid", carRigid);
    v("animator", animator);
    v("driverSteeringParameter", driverSteeringParameter);
    v("driverShiftingGearParameter", driverShiftingGearParameter);
    v("driverDangerParameter", driverDangerParameter);
    v("driverReversingParameter", driverReversingParameter);
    v("riderIndex", riderIndex);
    v("riderObjects", riderObjects);
    v("bikeHandle", bikeHandle);
}

void RiderController::Start() {
    // An animator set in the scene is kept, while the car and body references are replaced by
    // whatever this object carries.
    if (!animator) animator.Reset(GetGameObject()->GetComponentInChildren<engine::Animator>());
    carController.Reset(GetComponent<platform::CarController>());
    carRigid.Reset(GetComponent<engine::Rigidbody>());
    if (!carController)
        engine::DebugLog::Error("RiderController on {}: no CarController on the same object; the driver sits still",
                                GetGameObject()->Path());
    if (bikeHandle) StartRoutine(PoseHandlebarEachFrame());
}

void RiderController::Update() {
    FollowInputs(engine::Time::DeltaTime());
    FeedAnimator();
}

void RiderController::FollowInputs(float dt) {
    const platform::CarController* car = carController.Get();
    const float steer = car ? car->SteerInput() : 0;
    // Closes a share of the gap each frame: with a rate of 5 and a dt of 0.02 that is a tenth, so
    // steering from 0 towards 1 gives 0.1, then 0.19. The cap at 1 keeps a frame longer than 0.2 s
    // from overshooting.
    steerInput += (steer - steerInput) * std::min(1.0f, kInputRate * dt);
    directionInput = ForwardSpeed();
    // Falls in a straight line from 1 to 0 within 0.2 s. FeedAnimator compares it with 0.5, so one
    // hit shows as danger for about 0.1 s.
    impactInput = Clamp01(impactInput - kInputRate * dt);
    UpdateReversing();
    // Held at 1 during the change, then fading like the impact, so the gear pose outlasts the
    // change by about 0.1 s.
    gearInput = car && car->IsChangingGear() ? 1.0f : Clamp01(gearInput - kInputRate * dt);
}

// The body's velocity in its own frame, forward part; a car without a body reports its own speed.
float RiderController::ForwardSpeed() const {
    // The dot product is negative when the body moves backwards, which UpdateReversing relies on;
    // sideways sliding adds nothing.
    if (const engine::Rigidbody* body = carRigid.Get()) return body->Velocity().Dot(GetTransform().Forward());
    if (const platform::CarController* car = carController.Get()) return car->SpeedKmh() / kKmhPerMs;
    return 0;
}

// Hysteresis, so that a car rolling back slowly does not make the driver flick his head.
void RiderController::UpdateReversing() {
    // Between the two limits the flag keeps its value: -2.5 sets it, -1.5 leaves it set, -0.5
    // clears it.
    if (directionInput <= kReverseOnSpeed)
        reversing = true;
    else if (directionInput > kReverseOffSpeed)
        reversing = false;
}

void RiderController::FeedAnimator() {
    engine::Animator* driver = animator.Get();
    if (!driver) return;
    SetBoolIfNamed(*driver, driverReversingParameter, reversing);
    SetBoolIfNamed(*driver, driverDangerParameter, impactInput > 0.5f);
    SetBoolIfNamed(*driver, driverShiftingGearParameter, gearInput > 0.5f);
    if (!driverSteeringParameter.empty()) driver->SetFloat(driverSteeringParameter, steerInput);
}

void RiderController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.relativeVelocity.Length() >= kHardImpactSpeed) impactInput = 1;
}

// Water after the level ended, or while another failure's slow motion plays, fails nothing more.
void RiderController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Water")) return;
    const HudController* hud = HudController::Of(GetScene());
    // Without a HUD the level counts as still running, so water can fail it.
    if ((hud && hud->LevelOver()) || engine::TimeScaleRequests::AnyAt(TimeScalePriority::kFailSlowMotion)) return;
    StartRoutine(DelayedLevelFail());
}

void RiderController::DeactivateRiders() {
    for (auto& figure : riderObjects)
        if (engine::GameObject* object = figure.Get()) object->SetActive(false);
}

void RiderController::ActivateRider() {
    // A negative index, one past the end and an empty entry all end in the same log line, with no
    // figure changed.
    const bool known = riderIndex >= 0 && static_cast<size_t>(riderIndex) < riderObjects.size();
    engine::GameObject* figure = known ? riderObjects[static_cast<size_t>(riderIndex)].Get() : nullptr;
    if (!figure) {
        engine::DebugLog::Error("RiderController on {}: no passenger figure {} among its {} riderObjects",
                                GetGameObject()->Path(), riderIndex, riderObjects.size());
        return;
    }
    figure->SetActive(true);
}

void RiderController::OnDisable() { SlowMotion::End(this); }

engine::Routine RiderController::DelayedLevelFail() {
    // A step of 0.004 is the normal 0.02 times the scale of 0.2, so physics still steps about 50
    // times per real second and the motion stays smooth.
    SlowMotion::Begin(this, TimeScalePriority::kFailSlowMotion, kWaterTimeScale, kWaterFixedStep);
    SlowMotion::CinematicView(platform::VehicleKit::FollowCameraOf(GetScene()), "RiderController");
    // Real time, because two game seconds at this scale would last ten.
    co_await engine::WaitForSecondsRealtime(kWaterSeconds);
    // Released before the failure is raised, so this request does not slow what the listeners
    // start.
    SlowMotion::End(this);
    // The level controller judges it, as every other way a level ends.
    if (LevelDelegates* level = LevelDelegates::Instance())
        level->TimerOver.Raise("water");
    else
        engine::DebugLog::Error("RiderController: no LevelDelegates hub in the scene; the fail dialog does not open");
}

// Snaps between three poses rather than following the steering amount: the bike's handlebar is
// read at a glance, and any steering at all turns it fully.
engine::Routine RiderController::PoseHandlebarEachFrame() {
    // Read once, before any turn: each pose is this rest plus an offset, so turns never add up.
    const engine::Vec3 rest = bikeHandle->GetTransform().LocalEulerAngles();
    engine::Ref<platform::CarController> steering(platform::VehicleKit::FindPlayerVehicle(GetScene()));
    auto steer = [&steering] { return steering ? steering->SteerInput() : 0.0f; };
    while (bikeHandle) {
        // Each turned pose is written once, then an inner loop waits until the steering leaves
        // that side. A swing straight from left to right is posed a frame later, after the wait at
        // the bottom of the loop.
        if (steer() < 0) {
            PoseHandlebar(rest, -kHandlebarTurn);
            while (steer() < 0) co_await engine::NextFrame();
        } else if (steer() > 0) {
            PoseHandlebar(rest, kHandlebarTurn);
            while (steer() > 0) co_await engine::NextFrame();
        } else {
            PoseHandlebar(rest, 0);
        }
        co_await engine::NextFrame();
    }
}

void RiderController::PoseHandlebar(const engine::Vec3& rest, float turn) {
    if (engine::GameObject* handle = bikeHandle.Get())
        handle->GetTransform().SetLocalEulerAngles(rest + engine::Vec3{0, turn, 0});
}

}  // namespace game
