#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TransformEpochs.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/Routine.h"

namespace engine {

// One loaded scene: its object tree, the start queue, the routines of its components and its
// systems. Destroying the scene ends every object, handler list and pending routine in it.
//
// Per frame the engine calls, in this order: RunStarts, FixedStep (zero or more times),
// Update, RunRoutines, LateUpdate, EndFrame (deferred destroys).
class Scene {
public:
    explicit Scene(std::string name, std::filesystem::path file = {});
    // Anything that may give a quiet subtree a hook to call again: an object or component added,
    // activated, enabled, started or moved to another parent.
    void StructureChanged() { ++structureEpoch_; }
    uint64_t StructureEpoch() const { return structureEpoch_; }
    TransformEpochs& Transforms() { return transformEpochs_; }
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::filesystem::path& File() const { return file_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }
    // "A/B/#2": names from the scene root joined by '/', "#k" for the child at index k.
    // A leading '/' is allowed.
    GameObject* Find(std::string_view path) const;

    // The first component of type T on an active object, in scene order (depth first).
    template <class T>
    T* FindFirstActive() const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    void FindAllActive(std::vector<T*>& out) const {
        for (const auto& root : roots_) root->GetComponentsInChildren<T>(out, false);
    }

    // Lazily created per-scene systems.
    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (auto* t = TypeCast<T>(s.get())) return *t;
        systems_.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = TypeCast<T>(s.get())) return t;
        return nullptr;
    }

    // Lifecycle of objects built with their hooks held back (scene loading, cloning): runs
    // Awake and OnEnable through the subtree in scene order.
    void StartLifecycle(GameObject& root);
    void StartLifecycle();

    // Frame steps, driven by the engine.
    void RunStarts();
    void FixedStep();
    void Update();
    void RunRoutines();
    void LateUpdate();
    void EndFrame();

    // Used by Component and GameObject.
    void QueueStart(Component& c);
    RoutineId AddRoutine(Component& owner, Routine::Handle handle);
    void StopRoutine(const Component& owner, RoutineId id);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const;
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    uint64_t NextSequence() { return ++sequence_; }
    void AdoptRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> DetachFromParent(GameObject& object);

private:
    // First, so it outlives every object whose transform counts on it during teardown.
    TransformEpochs transformEpochs_;

    struct RoutineEntry {
        RoutineId id;
        const Component* owner;
        Routine::Handle handle;
        bool dead;
    };

    // The three per-frame hooks; a subtree where none of them is wanted is skipped until the
    // scene's structure changes (see StructureChanged).
    enum Hook { kFixedUpdateHook = 0, kUpdateHook = 1, kLateUpdateHook = 2 };
    template <class Fn>
    bool ForEachActiveComponent(GameObject& object, Hook hook, bool Component::*wants, Fn&& fn);
    template <class Fn>
    void ForEachActiveComponent(Hook hook, bool Component::*wants, Fn&& fn);
    bool Resume(RoutineEntry& entry);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void TearDownComponent(Component& c, bool wasActive);

    std::string name_;
    std::filesystem::path file_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<RoutineEntry> routines_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    RoutineId nextRoutineId_ = 0;
    uint64_t sequence_ = 0;
    RoutineId runningId_ = 0;
    bool tearingDown_ = false;
    uint64_t structureEpoch_ = 1;
};

}  // namespace engine
