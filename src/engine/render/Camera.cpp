/*
 * Picks which camera of a scene to use and converts between world space and a camera's view. The
 * searches walk the object tree from the scene's roots, and the main camera's result is cached in
 * one file-wide slot shared by all scenes. Visibility tests build a frustum from the current pose
 * and lens fields, while the two viewport conversions do their own trigonometry and must stay
 * inverses of each other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/math/Angle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Depth first in scene order, like Scene::FindFirstActive, but only enabled cameras count.
Camera* FirstCamera(GameObject& object, bool mustBeMain) {
    // An inactive object hides its whole subtree, so an enabled camera below it is not found.
    if (!object.ActiveSelf()) return nullptr;
    for (const auto& c : object.Components())
        if (auto* camera = dynamic_cast<Camera*>(c.get());
            camera && camera->Enabled() && !camera->IsDestroyed() && (!mustBeMain || object.CompareTag(Camera::kMainCameraTag)))
            return camera;
    for (const auto& child : object.Children())
        if (Camera* camera = FirstCamera(*child, mustBeMain)) return camera;
    return nullptr;
}

Camera* FirstCamera(const Scene& scene, bool mustBeMain) {
    for (const auto& root : scene.Roots())
        if (Camera* camera = FirstCamera(*root, mustBeMain)) return camera;
    return nullptr;
}

}  // namespace

void Camera::OnEnable() { GetScene()->System<VisibilitySystem>().AddCamera(*this); }

void Camera::OnDisable() {
    // During removal the system may be absent, hence the lookup that can answer null.
    if (auto* visibility = GetScene()->FindSystem<VisibilitySystem>()) visibility->RemoveCamera(*this);
}

namespace {
// Asked for every frame (a coin flies to the HUD through it), so the last answer is kept until
// the scene's structure (activity, enabled flags, components, parents, tags) changes. Only a
// camera is kept: a weak handle cannot outlive its scene, so no other scene is ever answered.
struct MainCameraAnswer {
    const Scene* scene = nullptr;
    uint64_t epoch = 0;
    Ref<Camera> camera;
};
MainCameraAnswer lastMain;
}  // namespace

Camera* Camera::Main(Scene& scene) {
    // A null result is never served from here: a scene without a camera is searched again on each
    // call.
    if (lastMain.scene == &scene && lastMain.epoch == scene.StructureEpoch())
        if (Camera* known = lastMain.camera.Get()) return known;
    Camera* found = FirstCamera(scene, true);
    // The second walk starts only after the first covered the whole tree, so a tagged camera in
    // the last root beats an untagged one in the first.
    if (!found) found = FirstCamera(scene, false);
    lastMain = {&scene, scene.StructureEpoch(), Ref<Camera>(found)};
    return found;
}

namespace {
void FindScreenView(GameObject& object, Camera*& best) {
    if (!object.ActiveSelf()) return;
    for (const auto& c : object.Components())
        if (auto* camera = dynamic_cast<Camera*>(c.get());
            camera && camera->Enabled() && !camera->IsDestroyed() && camera->targetTexture.empty() &&
            (!best || camera->depth > best->depth))
            best = camera;
    for (const auto& child : object.Children()) FindScreenView(*child, best);
}
}  // namespace

Camera* Camera::ScreenView(Scene& scene) {
    Camera* best = nullptr;
    for (const auto& root : scene.Roots()) FindScreenView(*root, best);
    return best;
}

float Camera::Aspect() const {
    Engine* engine = Engine::Current();
    if (!engine) return 16.0f / 9.0f;
    const DeviceInfo& device = engine->Device();
    return device.screenHeight > 0 ? static_cast<float>(device.screenWidth) / device.screenHeight : 1.0f;
}

Frustum Camera::ViewFrustum() const {
    // Positional initialisers: their order must match the fields of Frustum::Lens.
    Frustum::Lens lens{fieldOfView, Aspect(), nearClip, farClip, orthographic, orthographicSize};
    return Frustum(GetTransform().WorldPose(), lens);
}

bool Camera::IsPointVisible(const Vec3& world) const { return ViewFrustum().ContainsPoint(world); }

bool Camera::IsSphereVisible(const Vec3& center, float radius) const {
    return ViewFrustum().ContainsSphere(center, radius);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Pose pose = GetTransform().WorldPose();
    Vec3 local = pose.rotation.Inverse() * (world - pose.position);
    // At 60 degrees and z = 10 the half height is about 5.77, so local.y = 2.89 maps to about
    // 0.75. Behind the camera it turns negative and mirrors x and y, so check z first.
    float halfHeight = orthographic ? orthographicSize
                                    : std::tan(fieldOfView * 0.5f * kDegToRad) * local.z;
    float halfWidth = halfHeight * Aspect();
    // A perspective point level with the camera has no extent to divide by; it gets the centre.
    if (std::fabs(halfHeight) < 1e-6f) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    Pose pose = GetTransform().WorldPose();
    // In perspective, z = 0 collapses every viewport point onto the camera's position.
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad) * viewport.z;
    const float halfWidth = halfHeight * Aspect();
    const Vec3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
    return pose.position + pose.rotation * local;
}

}  // namespace engine
