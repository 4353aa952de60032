/*
 * Owns a tree of game objects and drives the hooks of their components frame by frame. Work that
 * must not happen in the middle of a walk is put off: new components wait for RunStarts, stopped
 * routines are only marked until RunRoutines frees them, and queued destroys wait for EndFrame.
 * Hooks may change the scene while it is being walked, so loops go by index, work on copies or
 * look entries up again. The counter structureEpoch_ links these parts: moving it makes the
 * per-frame walks revisit subtrees they had been skipping.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/event/Event.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {
    startQueue_.reserve(256);
    startBatch_.reserve(256);
    routines_.reserve(64);
}

Scene::~Scene() {
    tearingDown_ = true;
    // Index loop from the back: OnDestroy hooks may still look objects up.
    while (!roots_.empty()) DestroyNow(*roots_.back());
    // Destroying the objects only marked their routines dead, so the coroutine frames still exist
    // and are freed here.
    for (RoutineEntry& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Systems go after the objects, so hooks run during teardown can still find them.
    systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    StructureChanged();
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // Under a live parent the child is live at once; under one still held back it waits for
        // StartLifecycle to mark it.
        raw->lifecycleLive_ = parent->lifecycleLive_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

void Scene::AdoptRoot(std::shared_ptr<GameObject> object) {
    StructureChanged();
    roots_.push_back(std::move(object));
}

// Hands the owning pointer to the caller, which must keep it or put it in another list, since the
// old list no longer holds the object. If the object is in no list, its parent link is left alone
// and a further owning pointer is returned.
std::shared_ptr<GameObject> Scene::DetachFromParent(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return object.shared_from_this();
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return self;
}

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // For "/Car/Wheel" the slash is already stripped, first is "Car" and rest is "Wheel", which
    // the root resolves itself.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* root = nullptr;
    // "#2/Door" starts from roots_[2]. A lone "#" is taken as a name, and "#1x" finds nothing.
    if (first.size() > 1 && first[0] == '#') {
        size_t index = 0;
        for (char ch : first.substr(1)) {
            if (ch < '0' || ch > '9') return nullptr;
            index = index * 10 + static_cast<size_t>(ch - '0');
        }
        root = index < roots_.size() ? roots_[index].get() : nullptr;
    } else {
        // When several roots share a name, the first in root order wins.
        for (const auto& r : roots_)
            if (r->Name() == first) {
                root = r.get();
                break;
            }
    }
    return root ? root->Find(rest) : nullptr;
}

void Scene::StartLifecycle(GameObject& root) {
    // Mark the subtree live first, so that objects a hook creates or activates behave normally.
    StructureChanged();
    auto markLive = [](auto& self, GameObject& o) -> void {
        o.lifecycleLive_ = true;
        for (auto& c : o.children_) self(self, *c);
    };
    markLive(markLive, root);
    // An inactive root is marked live but runs no hooks now; they are left to its later
    // activation.
    if (root.ActiveInHierarchy()) root.PropagateActivation(true);
}

void Scene::StartLifecycle() {
    for (size_t i = 0; i < roots_.size(); ++i) {
        // The copied pointer keeps the root alive if a hook removes it, and the index survives
        // growth of roots_; roots added by a hook are reached by this same loop.
        std::shared_ptr<GameObject> root = roots_[i];
        StartLifecycle(*root);
    }
}

void Scene::QueueStart(Component& c) {
    // The two flags keep a component from being queued twice or started twice.
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void Scene::RunStarts() {
    // Components that a Start creates start in the same frame, in a batch of their own.
    while (!startQueue_.empty()) {
        startBatch_.clear();
        // The swap leaves startQueue_ empty for whatever the Starts below add, and both vectors
        // keep their storage for reuse.
        startBatch_.swap(startQueue_);
        std::stable_sort(startBatch_.begin(), startBatch_.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* ca = a.Get();
            const Component* cb = b.Get();
            // Expired references sort to the front, which keeps the ordering consistent, and are
            // skipped below. Live ones go by order, then by sequence: (5, 3), (-1, 9), (-1, 4) run
            // as (-1, 4), (-1, 9), (5, 3).
            if (!ca || !cb) return cb != nullptr && ca == nullptr;
            if (ca->executionOrder_ != cb->executionOrder_) return ca->executionOrder_ < cb->executionOrder_;
            return ca->sequence_ < cb->sequence_;
        });
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            // Resolved only now, because an earlier Start in this batch may have ended the
            // component.
            Component* c = startBatch_[i].Get();
            if (!c) continue;
            // Cleared before the active test, so a component found inactive here can be queued
            // again later.
            c->startQueued_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            // The walks pass over components that have not started, so this subtree may already be
            // marked quiet; without a new epoch its updates would not be called.
            StructureChanged();
            c->Start();
        }
    }
}

// Calls `fn` on every live component of the subtree that still wants the hook; true when none
// does any more. Most of a city is scenery whose components never want one: its subtrees are
// certified quiet once and skipped until the structure changes. A hook that changes the
// structure while the walk is under way leaves the epoch moved, so nothing it saw is trusted.
template <class Fn>
bool Scene::ForEachActiveComponent(GameObject& object, Hook hook, bool Component::*wants, Fn&& fn) {
    if (object.quietAt_[hook] == structureEpoch_) return true;
    // Nothing can be called here, so the subtree counts as quiet for its parent. It gets no mark
    // of its own, and the parent's mark holds only until activation moves the epoch.
    if (!object.activeSelf_ || object.destroyed_ || !object.lifecycleLive_) return true;
    const uint64_t epoch = structureEpoch_;
    bool quiet = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        const bool live = c->enabled_ && c->started_ && !c->destroyed_;
        if (live && c->*wants) fn(*c);
        // The hook switched its own object off: the remaining components and children are not
        // called, and false keeps the ancestors unmarked, since this object was not fully seen.
        if (!object.activeSelf_) return false;
        // The flag is read again after the call, so a component that lost interest during its hook
        // no longer keeps the subtree awake.
        if (live && c->*wants && !c->destroyed_) quiet = false;
    }
    // A block of the city holds hundreds of quiet children: they are passed over here, without a
    // call each.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.quietAt_[hook] == structureEpoch_) continue;
        if (!ForEachActiveComponent(child, hook, wants, fn)) quiet = false;
    }
    // Stores the epoch from before the hooks ran. If it was 7 and a hook moved it to 8, the mark 7
    // does not match and the subtree is walked again.
    if (quiet) object.quietAt_[hook] = epoch;
    return quiet;
}

template <class Fn>
void Scene::ForEachActiveComponent(Hook hook, bool Component::*wants, Fn&& fn) {
    for (size_t i = 0; i < roots_.size(); ++i) ForEachActiveComponent(*roots_[i], hook, wants, fn);
}

void Scene::FixedStep() {
    ForEachActiveComponent(kFixedUpdateHook, &Component::wantsFixedUpdate_, [](Component& c) { c.FixedUpdate(); });
    // Systems step after the components. A system created during this loop is reached too, and
    // growth of the vector does not move the systems themselves.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep();
}

void Scene::Update() {
    ForEachActiveComponent(kUpdateHook, &Component::wantsUpdate_, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
    ForEachActiveComponent(kLateUpdateHook, &Component::wantsLateUpdate_, [](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame();
}

RoutineId Scene::AddRoutine(Component& owner, Routine::Handle handle) {
    RoutineId id = ++nextRoutineId_;
    routines_.push_back({id, &owner, handle, false});
    // Like a function call, a routine runs at once up to its first wait.
    RoutineEntry entry = routines_.back();
    bool finished = Resume(entry);
    for (auto& r : routines_)
        if (r.id == id) {
            // Only marked: the finished frame is freed by the next RunRoutines.
            if (finished) r.dead = true;
            break;
        }
    return id;
}

bool Scene::Resume(RoutineEntry& entry) {
    // Saved and restored because a routine can start another from inside its own body.
    RoutineId previous = runningId_;
    runningId_ = entry.id;
    // Must come before the resume: the routine leaves its next wait here, and clearing it
    // afterwards would lose that.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    runningId_ = previous;
    return entry.handle.done();
}

void Scene::RunRoutines() {
    // Counted up front, so routines started during this pass, which already ran to their first
    // wait, are not resumed again in it.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].dead) continue;
        RoutineEntry entry = routines_[i];  // the list may grow while the routine runs
        // Lives in the coroutine's own frame, so growth of routines_ does not move it.
        const RoutineWait& wait = entry.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::None: ready = true; break;
            // The epsilon ends the wait even when rounding leaves the clock just short of the
            // target.
            case RoutineWait::Kind::GameTime: ready = Time::Now() + Time::kEpsilon >= wait.until; break;
            case RoutineWait::Kind::RealTime: ready = Time::RealNow() + Time::kEpsilon >= wait.until; break;
            case RoutineWait::Kind::Frames: ready = Time::FrameCount() >= wait.frame; break;
            case RoutineWait::Kind::Until: ready = !wait.predicate || wait.predicate(); break;
        }
        // The predicate may itself have stopped this routine, so the flag is read from the list
        // and not from the copy.
        if (!ready || routines_[i].dead) continue;
        // The flag is only ever raised here, so a routine that stopped itself while running stays
        // dead.
        if (Resume(entry)) routines_[i].dead = true;
    }
    // Drop finished and stopped routines; no routine is running here, so frames can go.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.dead) return false;
        r.handle.destroy();
        return true;
    });
}

void Scene::StopRoutine(const Component& owner, RoutineId id) {
    // Marks without destroying, since the routine may be the one now running. An id that belongs
    // to another owner is ignored.
    for (auto& r : routines_)
        if (r.id == id && r.owner == &owner) r.dead = true;
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.dead = true;
}

size_t Scene::RoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void Scene::QueueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.emplace_back(&object);
}

// A component may be queued twice; TearDownComponent returns early the second time.
void Scene::QueueDestroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Scene::EndFrame() {
    // The size is read each round, so components queued by these hooks go in the same pass. Those
    // queued while objects are destroyed below wait for the next EndFrame.
    for (size_t i = 0; i < destroyComponents_.size(); ++i)
        if (Component* c = destroyComponents_[i].Get()) DestroyNow(*c);
    destroyComponents_.clear();
    for (size_t i = 0; i < destroyObjects_.size(); ++i)
        if (GameObject* o = destroyObjects_[i].Get()) DestroyNow(*o);
    destroyObjects_.clear();
}

void Scene::TearDownComponent(Component& c, bool wasActive) {
    if (c.destroyed_) return;
    // A component gets OnDisable only if it was awake, enabled and on an active object, and
    // OnDestroy only if it was awake. The caller works out wasActive beforehand, while the
    // hierarchy is still whole.
    if (wasActive && c.awoken_ && c.enabled_) c.OnDisable();
    StopRoutines(c);
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    // Handler lists end with their owner; this also breaks cycles between subscribers.
    for (EventBase* e : c.ownedEvents_) e->Clear();
}

void Scene::DestroyNow(Component& component) {
    GameObject* object = component.gameObject_.get();
    bool wasActive = object && object->lifecycleLive_ && object->ActiveInHierarchy();
    // Keeps the component alive after the erase below drops the object's own pointer to it.
    std::shared_ptr<Component> keep = component.shared_from_this();
    TearDownComponent(component, wasActive);
    if (object) std::erase_if(object->components_, [&](const auto& p) { return p.get() == &component; });
}

void Scene::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Detaching may drop the last other owner, while the steps after it still use the object.
    std::shared_ptr<GameObject> keep = object.shared_from_this();
    bool wasActive = object.lifecycleLive_ && object.ActiveInHierarchy();
    // An object's own components end before its children, and the children go last to first. They
    // are still attached at that point, so each can work out whether it was active.
    for (size_t i = 0; i < object.components_.size(); ++i) TearDownComponent(*object.components_[i], wasActive);
    while (!object.children_.empty()) DestroyNow(*object.children_.back());
    DetachFromParent(object);
    object.destroyed_ = true;
    object.components_.clear();
}

}  // namespace engine
