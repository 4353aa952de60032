/*
 * Keeps a top-down camera over a target and gives the matching frame for drawing marks on its
 * picture. Awake settles the zoom, first the scene's value and then the saved one, and LateUpdate
 * refits the camera and moves it. CurrentView computes the same up direction from the target
 * itself, so it does not depend on LateUpdate having run.
 */
#include "platform/minimap/MiniMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/math/Angle.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"

namespace platform {

using engine::Vec3;

namespace {

// A target facing almost straight up or down has no usable heading, and normalising a near-zero
// vector would be unstable, so north stands in.
Vec3 FlatForward(const engine::Transform& t) {
    const Vec3 forward = t.Forward();
    const Vec3 flat{forward.x, 0, forward.z};
    return flat.Length() < 1e-3f ? Vec3::Forward() : flat.Normalized();
}

bool ParseZoom(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    // The whole text must be a number, so "1.5x" fails; from_chars accepts "inf" and "nan", hence
    // the finite check.
    return error == std::errc() && last == end && std::isfinite(out);
}

}  // namespace

void MiniMap::Reflect(engine::FieldVisitor& v) {
    v("target", target);
    v("zoom", zoom);
    v("height", height);
    v("viewRadius", viewRadius);
    v("renderTexture", renderTexture);
    v("followRotation", followRotation);
}

void MiniMap::Awake() {
    // The finite check comes first because clamp would let a NaN through.
    zoom = std::clamp(std::isfinite(zoom) ? zoom : 1.0f, kMinZoom, kMaxZoom);
    RestoreZoom();
    FitCamera();
}

void MiniMap::LateUpdate() {
    // Done before the target check, so a zoom change still shows on a map that follows nothing.
    FitCamera();
    const engine::GameObject* followed = target.Get();
    if (!followed) return;
    const engine::Transform& t = followed->GetTransform();
    const Vec3 up = followRotation ? FlatForward(t) : Vec3::Forward();  // what points up the map
    GetTransform().SetWorldPose({t.Position() + Vec3::Up() * height, engine::Quat::LookRotation(-Vec3::Up(), up)});
}

void MiniMap::FitCamera() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->orthographic = true;
    camera->orthographicSize = ViewRadius();
}

MiniMap::View MiniMap::CurrentView() const {
    const engine::GameObject* followed = target.Get();
    const engine::Transform& t = followed ? followed->GetTransform() : GetTransform();
    View view;
    view.centre = t.Position();
    view.radius = ViewRadius();
    // Looking straight down, the map's own up is its camera's up; the target's heading when following.
    const Vec3 up = followed ? (followRotation ? FlatForward(t) : Vec3::Forward()) : t.Up();
    const Vec3 flatUp{up.x, 0, up.z};
    view.up = flatUp.Length() < 1e-3f ? Vec3::Forward() : flatUp.Normalized();
    // Built with the same rotation as the camera's pose, so right on the picture and right here
    // agree.
    view.right = engine::Quat::LookRotation(-Vec3::Up(), view.up) * Vec3::Right();
    return view;
}

// With radius 60, a point 30 metres right of the centre and 60 up the map gives (0.75, 1).
engine::Vec2 MiniMap::View::Point(const Vec3& world) const {
    const Vec3 offset = world - centre;
    return {0.5f + 0.5f * offset.Dot(right) / radius, 0.5f + 0.5f * offset.Dot(up) / radius};
}

// With right as the first argument, up gives 0, right 90 and left -90.
float MiniMap::View::Bearing(const Vec3& direction) const {
    return std::atan2(direction.Dot(right), direction.Dot(up)) * engine::kRadToDeg;
}

void MiniMap::SetZoom(float value) {
    if (!std::isfinite(value)) {
        engine::DebugLog::Error("MiniMap.SetZoom: {} is not a zoom", value);
        return;
    }
    // Zooming in from 3.6 asks for 4.5 and gets 4.
    zoom = std::clamp(value, kMinZoom, kMaxZoom);
    if (engine::Engine::Current()) engine::Prefs().SetString(kZoomKey, fmt::format("{}", zoom));
}

void MiniMap::RestoreZoom() {
    if (!engine::Engine::Current() || !engine::Prefs().HasKey(kZoomKey)) return;
    const std::string saved = engine::Prefs().GetString(kZoomKey);
    float value = 0;
    if (!ParseZoom(saved, value)) {
        engine::DebugLog::Error("MiniMap: saved zoom \"{}\" under {} is not a number; keeping {}", saved, kZoomKey, zoom);
        return;
    }
    // Set directly, not through SetZoom, so restoring does not write to the store again.
    zoom = std::clamp(value, kMinZoom, kMaxZoom);
}

}  // namespace platform
