/*
 * Keeps a scene's objects and their physics bodies in step, once per fixed step. Changes are only
 * queued when they happen; OnFixedStep then rebuilds the queued objects, pushes script moves in,
 * steps the world, pulls simulated poses out and finally calls the contact hooks. The last pose
 * and stamp kept with each body let the push tell a script's move from the system's own write. The
 * body list changes only during the rebuild phase, so pointers from Find hold while contacts are
 * dispatched.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

bool SamePose(const Pose& a, const Pose& b) {
    constexpr float kTolerance = 1e-5f;
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    return (a.position - b.position).Length() < kTolerance && std::fabs(std::fabs(a.rotation.Dot(b.rotation)) - 1) < kTolerance;
}

template <class Hook>
void TellComponents(GameObject* object, Hook&& hook) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    // Index loop: a hook may add components (it may not remove them before the frame ends).
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        // Checked for each component in turn, since an earlier hook may have disabled or destroyed
        // this one.
        Component* c = components[i].get();
        if (c->Enabled() && !c->IsDestroyed()) hook(*c);
    }
}

// Internal steps of at most 1/120 s: a car landing off a stunt ramp at speed must not sink into
// the road or bounce off it within one step.
int SubStepsFor(float dt) {
    constexpr float kMaxSubStep = 1.0f / 120.0f;
    // A dt of 0.02 is 2.4 sub-steps and rounds up to 3. The small slack keeps 1/60, which is 2
    // give or take rounding, from becoming 3.
    return std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-3f)));
}

}  // namespace

PhysicsSystem::PhysicsSystem(Scene& scene) : scene_(scene) {
    bodies_.reserve(256);
    changed_.reserve(64);
}

PhysicsSystem::~PhysicsSystem() = default;

// An object may be queued more than once; each further rebuild simply replaces the bodies of the
// one before.
void PhysicsSystem::MarkChanged(GameObject& object) { changed_.emplace_back(&object); }

Rigidbody* PhysicsSystem::BodyOwner(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->rigidbody.Get() : nullptr;
}

const PhysicsSystem::Body* PhysicsSystem::Find(BodyId id) const {
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), id, [](const Body& b, BodyId v) { return b.id < v; });
    return it != bodies_.end() && it->id == id ? &*it : nullptr;
}

// Also drops bodies whose object no longer exists, so passing null removes just those.
void PhysicsSystem::RemoveBodiesOf(const GameObject* object) {
    for (Body& b : bodies_)
        if (b.object.Get() == object || !b.object) {
            world_.DestroyBody(b.id);
            // Clears the handle only if it still names this body.
            if (Rigidbody* rb = b.rigidbody.Get(); rb && rb->body_ == b.id) rb->body_ = 0;
            // Id 0 is never stored for a live body, so it can mark entries for the erase below.
            b.id = 0;
        }
    std::erase_if(bodies_, [](const Body& b) { return b.id == 0; });
}

void PhysicsSystem::Rebuild(GameObject& object) {
    RemoveBodiesOf(&object);
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    Rigidbody* rb = object.GetComponent<Rigidbody>();
    // A disabled Rigidbody counts as none, which turns the object's colliders into static bodies.
    if (rb && !rb->Enabled()) rb = nullptr;
    const Pose pose = object.GetTransform().WorldPose();

    auto add = [&](const BodyDef& def, Collider* collider, Rigidbody* owner, bool follows) {
        BodyId id = world_.CreateBody(def);
        if (id == 0) return id;  // reported by the world; nothing to keep
        bodies_.push_back({id, Ref<GameObject>(&object), Ref<Collider>(collider), Ref<Rigidbody>(owner), follows, pose, 0});
        return id;
    };

    BodyDef solid;
    solid.pose = pose;
    Collider* firstSolid = nullptr;
    for (const auto& c : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || !collider->Enabled()) continue;
        if (collider->isTrigger) {
            // A trigger rides along with its object, whatever moves it.
            BodyDef def;
            def.kind = rb ? BodyKind::Kinematic : BodyKind::Static;
            def.trigger = true;
            def.pose = pose;
            def.shapes.push_back(collider->Shape());
            add(def, collider, nullptr, true);
        } else if (rb) {
            // All solid colliders of an object with a Rigidbody share one body, and the first of
            // them stands for it in contacts. Triggers get a body each.
            solid.shapes.push_back(collider->Shape());
            if (!firstSolid) firstSolid = collider;
        } else {
            BodyDef def;
            def.pose = pose;
            def.shapes.push_back(collider->Shape());
            add(def, collider, nullptr, true);
        }
    }
    if (rb && firstSolid) {
        solid.kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        solid.mass = rb->mass;
        solid.useGravity = rb->useGravity;
        solid.linearDamping = rb->drag;
        solid.angularDamping = rb->angularDrag;
        // Only a dynamic body does not follow its object; PullMoves writes its pose back instead.
        // A failed creation leaves the handle at 0.
        rb->body_ = add(solid, firstSolid, rb, rb->isKinematic);
    }
}

void PhysicsSystem::PushMoves() {
    for (Body& b : bodies_) {
        GameObject* object = b.object.Get();
        if (!object) continue;
        const Transform& t = object->GetTransform();
        // Scenery never moves: one integer compare, no pose, for each of its bodies.
        const uint64_t stamp = t.WorldStamp();
        if (stamp == b.lastStamp) continue;
        b.lastStamp = stamp;
        Pose pose = t.WorldPose();
        // The stored pose is left alone here, so tiny moves add up against the last pushed pose
        // until they exceed the tolerance.
        if (SamePose(pose, b.lastPose)) continue;
        world_.SetPose(b.id, pose);  // a script (or its parent) moved the object
        b.lastPose = pose;
    }
}

void PhysicsSystem::PullMoves() {
    for (Body& b : bodies_) {
        if (b.follows) continue;
        GameObject* object = b.object.Get();
        if (!object) continue;
        object->GetTransform().SetWorldPose(world_.GetPose(b.id));
        // Read back from the transform after the write, so that the next PushMoves does not take
        // this change for a script's move and send it back as a teleport.
        b.lastPose = object->GetTransform().WorldPose();
        b.lastStamp = object->GetTransform().WorldStamp();
    }
}

void PhysicsSystem::Dispatch() {
    for (const ContactEvent& e : world_.Events()) {
        const Body* a = Find(e.a);
        const Body* b = Find(e.b);
        // An event can name a body that is already gone, such as the exit of one replaced by a
        // rebuild before this Step; it is dropped.
        if (!a || !b) continue;
        GameObject* oa = a->object.Get();
        GameObject* ob = b->object.Get();
        if (oa == ob) continue;  // a trigger riding on its own object's body
        Collider* ca = a->collider.Get();
        Collider* cb = b->collider.Get();
        switch (e.kind) {
            case ContactKind::TriggerEnter:
                TellComponents(oa, [&](Component& c) { c.OnTriggerEnter(cb); });
                TellComponents(ob, [&](Component& c) { c.OnTriggerEnter(ca); });
                break;
            case ContactKind::TriggerStay:
                TellComponents(oa, [&](Component& c) { c.OnTriggerStay(cb); });
                TellComponents(ob, [&](Component& c) { c.OnTriggerStay(ca); });
                break;
            case ContactKind::TriggerExit:
                TellComponents(oa, [&](Component& c) { c.OnTriggerExit(cb); });
                TellComponents(ob, [&](Component& c) { c.OnTriggerExit(ca); });
                break;
            case ContactKind::CollisionEnter: {
                // The event holds a's velocity minus b's, so the sign flips for b and each side
                // hears its own velocity relative to the other.
                Collision forA{cb, ob, e.relativeVelocity}, forB{ca, oa, -e.relativeVelocity};
                TellComponents(oa, [&](Component& c) { c.OnCollisionEnter(forA); });
                TellComponents(ob, [&](Component& c) { c.OnCollisionEnter(forB); });
                break;
            }
            case ContactKind::CollisionExit: {
                Collision forA{cb, ob, e.relativeVelocity}, forB{ca, oa, -e.relativeVelocity};
                TellComponents(oa, [&](Component& c) { c.OnCollisionExit(forA); });
                TellComponents(ob, [&](Component& c) { c.OnCollisionExit(forB); });
                break;
            }
        }
    }
}

void PhysicsSystem::OnFixedStep() {
    if (!changed_.empty()) {
        for (size_t i = 0; i < changed_.size(); ++i)
            if (GameObject* o = changed_[i].Get()) Rebuild(*o);
        // Hooks run later in this method, so what they mark stays queued for the next fixed step.
        changed_.clear();
        RemoveBodiesOf(nullptr);  // bodies of objects that are gone
    }
    PushMoves();
    world_.Step(Time::FixedDeltaTime(), SubStepsFor(Time::FixedDeltaTime()));
    // Poses are written back before the hooks run, so hooks see objects where the step left them.
    PullMoves();
    Dispatch();
}

}  // namespace engine
