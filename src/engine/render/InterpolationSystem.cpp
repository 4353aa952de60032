#include "engine/render/InterpolationSystem.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {

InterpolationSystem::InterpolationSystem(Scene& scene) : scene_(scene) {
    found_.reserve(64);
    bodies_.reserve(64);
}

void InterpolationSystem::OnFixedStep() {
    ++step_;
    found_.clear();
    scene_.FindAllActive(found_);
    for (Rigidbody* body : found_) {
        if (!body->Enabled()) continue;
        const Transform& t = body->GetTransform();
        Pose now = t.WorldPose();
        auto [it, fresh] = bodies_.try_emplace(body->GetGameObject());
        Track& track = it->second;
        // A body seen for the first time, or missed for a step, starts at rest.
        track.previous = fresh || track.step != step_ - 1 ? now : track.current;
        track.current = now;
        track.version = t.Version();
        track.step = step_;
    }
    // Forget bodies that are gone: destroyed objects must never be looked at again.
    if (bodies_.size() > found_.size())
        std::erase_if(bodies_, [this](const auto& entry) { return entry.second.step != step_; });
}

bool InterpolationSystem::DrawnPose(const GameObject& object, float fraction, Pose& out) const {
    auto it = bodies_.find(&object);
    if (it == bodies_.end() || it->second.step != step_) return false;
    const Track& track = it->second;
    if (object.GetTransform().Version() != track.version) return false;
    out.position = Lerp(track.previous.position, track.current.position, fraction);
    out.rotation = Slerp(track.previous.rotation, track.current.rotation, fraction);
    return true;
}

}  // namespace engine
