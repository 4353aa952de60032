/*
 * Connects a component to its object and scene: lookups go through gameObject_, while routines and
 * pending Start calls are handed to the Scene. Name, tag and transform need an owning object;
 * GetScene returns null without one, and the stop calls then do nothing.
 */
#include "engine/object/Component.h"

#include "engine/event/Event.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

void RegisterOwnedEvent(Component* owner, EventBase* event) { owner->ownedEvents_.push_back(event); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Scene* Component::GetScene() const { return gameObject_ ? gameObject_->GetScene() : nullptr; }
const std::string& Component::Name() const { return gameObject_->Name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->scene_->StructureChanged();
    // Without a live, active object only the flag changes; no hook runs.
    if (destroyed_ || !gameObject_ || !gameObject_->lifecycleLive_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled) {
        OnEnable();
        // Start runs once, so a component that has started is not queued again on re-enabling.
        if (!started_) gameObject_->GetScene()->QueueStart(*this);
    } else {
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // From here the handle is this function's to destroy or pass to the scene; a returned 0 means
    // nothing was started.
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) {
        DebugLog::Error("Routine of {} not started: its object {} is inactive", TypeName(),
                        gameObject_ ? gameObject_->Path() : std::string("(none)"));
        handle.destroy();
        return 0;
    }
    return gameObject_->GetScene()->AddRoutine(*this, handle);
}

void Component::StopRoutine(RoutineId id) {
    if (Scene* scene = GetScene()) scene->StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    if (Scene* scene = GetScene()) scene->StopRoutines(*this);
}

}  // namespace engine
