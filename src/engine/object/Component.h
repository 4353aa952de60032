#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/FieldVisitor.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class EventBase;
struct Collision;

// Declares the type name a component is known by in scene files and logs.
#define CC_COMPONENT(TypeName_)                                                \
public:                                                                        \
    static constexpr const char* kTypeName = #TypeName_;                       \
    const char* TypeName() const override { return kTypeName; }

// A behaviour or a piece of data on a scene object. The scene calls the lifecycle hooks in this
// order: Awake (once, when first active), OnEnable, Start (once, before the first Update),
// FixedUpdate per physics step, Update and LateUpdate per frame, OnDisable, OnDestroy.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    virtual const char* TypeName() const = 0;
    virtual void Reflect(FieldVisitor&) {}

    GameObject* GetGameObject() const { return gameObject_.get(); }
    Transform& GetTransform() const;
    Scene* GetScene() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool HasStarted() const { return started_; }

    template <class T> T* GetComponent() const;

    // Routines run on this component's schedule and end with its object (or when it is
    // deactivated). Starting one on an inactive object does nothing and logs an error.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle hooks. The default Update/FixedUpdate/LateUpdate mark the component as not
    // needing that call again, so only components that override them cost anything per frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, reported after the physics step that found them.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // The animator's IK pass. (Renderer visibility comes through VisibilityListener.)
    virtual void OnAnimatorIK(int /*layer*/) {}
    // The app went to the background (true: a phone's home key, a call) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The events this component holds (a hub's), in declaration order.
    const std::vector<EventBase*>& OwnedEvents() const { return ownedEvents_; }

private:
    friend class GameObject;
    friend class Scene;
    friend void RegisterOwnedEvent(Component*, EventBase*);

    std::shared_ptr<GameObject> gameObject_;  // strong: a kept-alive component can still reach it
    std::vector<EventBase*> ownedEvents_;
    uint64_t sequence_ = 0;  // creation order, which breaks ties in the start order
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;

protected:
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsLateUpdate_ = true;
};

}  // namespace engine
