#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/log/DebugLog.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletContactTracker.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

namespace {

constexpr size_t kInitialBodies = 256;

// Wakes every body whose box overlaps the given one: Bullet only wakes bodies that something
// active touches, and a static body that moves or vanishes is never active.
class WakeCallback final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();  // no-op on static ones
        return true;
    }
};

// The closest of our non-trigger bodies along a ray, minus the one the caller ignores, walked
// through the broadphase: boxes and spheres are met exactly (ShapeRaycast), anything else by
// Bullet's own single-object ray test.
class SolidRayCallback final : public btBroadphaseRayCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, BodyId ignore) : from_(from), to_(to), ignore_(ignore) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const BulletBody* body = BulletBody::Of(object);
        if (!body || body->IsTrigger() || body->Id() == ignore_) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        if (ShapeRaycast::Supports(shape)) {
            if (ShapeRaycast::RayMeetsShape(shape, object->getWorldTransform(), from_, to_, fraction_, normal_)) hit_ = object;
            return true;
        }
        btCollisionWorld::ClosestRayResultCallback single(from_, to_);
        single.m_closestHitFraction = fraction_;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_), btTransform(btQuaternion::getIdentity(), to_),
                                        object, &shape, object->getWorldTransform(), single);
        if (single.hasHit() && single.m_closestHitFraction < fraction_) {
            fraction_ = single.m_closestHitFraction;
            normal_ = single.m_hitNormalWorld;
            hit_ = object;
        }
        return true;
    }

    const btCollisionObject* Hit() const { return hit_; }
    btScalar Fraction() const { return fraction_; }
    btVector3 Normal() const { return normal_.normalized(); }

private:
    btVector3 from_, to_;
    BodyId ignore_;
    const btCollisionObject* hit_ = nullptr;
    btScalar fraction_ = 1;  // like Bullet's closest-hit callback: only hits short of the far end
    btVector3 normal_{0, 1, 0};
};

// Bullet's island pass walks every object in the world twice a sub-step, and a city is
// hundreds of static boxes that never join an island: these walk only the bodies that can move,
// in the world's order, and leave the static ones as the first walk left them (island -1, their
// companion and hit fraction untouched, which nothing reads for a static body).
class MoverIslands final : public btSimulationIslandManager {
public:
    explicit MoverIslands(const std::vector<btCollisionObject*>& ordered) : ordered_(ordered) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* object : ordered_) {
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : ordered_) {
            if (object->isStaticOrKinematicObject()) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
                continue;
            }
            object->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        }
    }

private:
    const std::vector<btCollisionObject*>& ordered_;
};

// Bullet's per-step passes walk every object in the world, and a city is hundreds of static
// boxes: here they walk only our bodies that can move. (Bullet's own list of moving bodies
// leaves kinematic ones out: they have no mass.)
class SceneryWorld final : public btDiscreteDynamicsWorld {
public:
    SceneryWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config, const std::vector<BulletBody*>& movers)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), movers_(movers) {
        ordered_.reserve(256);
        // The world made its own island manager and frees whichever it holds, the same way.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(MoverIslands), 16)) MoverIslands(ordered_);
    }

    // A body came into the world or left it: the world's order (and indices) changed.
    void MoversChanged() { orderKnown_ = false; }

    // Bullet refreshes the broadphase box of every active object by walking all of them; a static
    // body never is active (it joins the world asleep and nothing can wake it), so only ours that
    // move are walked, in the world's own order: new pairs are found in that order, and the
    // solver takes them in the order found.
    void updateAabbs() override {
        for (btCollisionObject* object : Ordered())
            if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (BulletBody* mover : movers_) {
            btRigidBody& body = mover->Rigid();
            if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) body.saveKinematicState(timeStep);
        }
    }

private:
    const std::vector<btCollisionObject*>& Ordered() {
        if (orderKnown_) return ordered_;
        ordered_.clear();
        for (BulletBody* mover : movers_) ordered_.push_back(&mover->Rigid());
        std::sort(ordered_.begin(), ordered_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        orderKnown_ = true;
        return ordered_;
    }

    const std::vector<BulletBody*>& movers_;
    std::vector<btCollisionObject*> ordered_;  // the movers in the world's order
    bool orderKnown_ = false;
};

bool EventBefore(const ContactEvent& x, const ContactEvent& y) {
    return std::tie(x.kind, x.a, x.b) < std::tie(y.kind, y.a, y.b);
}

bool IsEnter(ContactKind kind) { return kind == ContactKind::TriggerEnter || kind == ContactKind::CollisionEnter; }

// Two solid bodies of which neither moves by physics (static or kinematic) cannot push each
// other, and no contact between them is ever reported, so their narrowphase is skipped: a
// traffic car gliding over the road or a kinematic crate on the pavement would otherwise have
// its box-box contacts computed every step. Pairs with a trigger still run, for overlaps.
class SolidPairsDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
            b->hasContactResponse())
            return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

}  // namespace

namespace {

// Bullet's pools hold 4096 contact manifolds and pair algorithms up front (4.4 MB a world); our
// levels touch a few dozen pairs at most (the wheels are rays), and a full pool falls back to
// the heap rather than failing.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<SolidPairsDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SceneryWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), movers_)),
      contacts_(std::make_unique<BulletContactTracker>()) {
    world_->setGravity(ToBullet(gravity_));
    // Push every overlap apart by position alone. Bullet's default corrects shallow ones by adding
    // velocity, which at short sub-steps makes a dropped body hop off the ground it landed on.
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // A city is mostly static scenery; its boxes are refreshed by hand when something moves it.
    world_->setForceUpdateAllAabbs(false);
    bodies_.reserve(kInitialBodies);
    movers_.reserve(kInitialBodies);
    events_.reserve(kInitialBodies);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies leave the world before it goes, or it would touch freed objects on its way out.
    for (auto& entry : bodies_) world_->removeRigidBody(&entry.second->Rigid());
    bodies_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::Native() { return *world_; }

BulletBody* PhysicsWorld::Find(BodyId id) const {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) {
        DebugLog::Error("PhysicsWorld: no physics body with id {}", id);
        return nullptr;
    }
    return it->second.get();
}

void PhysicsWorld::AddToWorld(BulletBody& body) {
    world_->addRigidBody(&body.Rigid(), body.FilterGroup(), body.FilterMask());
    static_cast<SceneryWorld&>(*world_).MoversChanged();
}

void PhysicsWorld::WakeBodiesAround(const BulletBody& body) {
    btVector3 min, max;
    body.Rigid().getAabb(min, max);
    // A little more, so bodies resting on this one are caught even with their margins.
    btVector3 reach(0.05f, 0.05f, 0.05f);
    WakeCallback wake;
    broadphase_->aabbTest(min - reach, max + reach, wake);
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    const char* problem = BulletBody::ProblemWith(def);
    if (problem) {
        DebugLog::Error("PhysicsWorld: cannot create physics body: {}", problem);
        return 0;
    }
    BodyId id = nextId_++;
    auto body = std::make_unique<BulletBody>(id, def);
    AddToWorld(*body);
    if (!body->IsStatic()) movers_.push_back(body.get());
    bodies_.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    if (id == 0) return;  // "no body": nothing to do, like deleting a null pointer
    BulletBody* body = Find(id);
    if (!body) return;
    WakeBodiesAround(*body);  // whatever rested on it must notice that it is gone
    world_->removeRigidBody(&body->Rigid());
    static_cast<SceneryWorld&>(*world_).MoversChanged();
    std::erase(movers_, body);
    bodies_.erase(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return bodies_.contains(id); }

void* PhysicsWorld::User(BodyId id) const {
    BulletBody* body = Find(id);
    return body ? body->User() : nullptr;
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    BulletBody* body = Find(id);
    return body ? body->CurrentPose() : Pose{};
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BulletBody* body = Find(id);
    if (!body) return;
    if (body->Kind() == BodyKind::Kinematic) {
        body->MoveKinematic(ToBullet(pose));
        return;
    }
    if (body->IsStatic()) WakeBodiesAround(*body);  // the ones it leaves
    body->Teleport(ToBullet(pose));
    world_->updateSingleAabb(&body->Rigid());
    if (body->IsStatic()) WakeBodiesAround(*body);  // the ones it lands on
}

Vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    BulletBody* body = Find(id);
    return body ? FromBullet(body->Rigid().getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& velocity) {
    BulletBody* body = Find(id);
    if (!body) return;
    if (body->IsStatic()) {
        DebugLog::Error("PhysicsWorld: physics body {} is static and cannot be given a velocity", id);
        return;
    }
    body->Rigid().setLinearVelocity(ToBullet(velocity));
    body->Rigid().activate();
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    BulletBody* body = Find(id);
    return body ? FromBullet(body->Rigid().getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& velocity) {
    BulletBody* body = Find(id);
    if (!body) return;
    if (body->IsStatic()) {
        DebugLog::Error("PhysicsWorld: physics body {} is static and cannot be given a spin", id);
        return;
    }
    body->Rigid().setAngularVelocity(ToBullet(velocity));
    body->Rigid().activate();
}

void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
    BulletBody* body = Find(id);
    if (!body) return;
    body->SetUseGravity(on, world_->getGravity());
    body->Rigid().activate();
}

bool PhysicsWorld::UsesGravity(BodyId id) const {
    BulletBody* body = Find(id);
    return body && body->UsesGravity();
}

void PhysicsWorld::AddForce(BodyId id, const Vec3& force) {
    BulletBody* body = Find(id);
    // Forces on static and kinematic bodies are dropped quietly: a constant-force component
    // pushes every step and must not flood the log while its body is kinematic.
    if (body && body->Kind() == BodyKind::Dynamic) body->AddForce(ToBullet(force));
}

void PhysicsWorld::SetKinematic(BodyId id, bool on) {
    BulletBody* body = Find(id);
    if (!body) return;
    if (body->IsStatic()) {
        DebugLog::Error("PhysicsWorld: physics body {} is static and cannot turn kinematic or dynamic", id);
        return;
    }
    BodyKind kind = on ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (body->Kind() == kind) return;
    // Bullet sorts bodies into its lists by kind when they are added, so the body goes out and back in.
    world_->removeRigidBody(&body->Rigid());
    static_cast<SceneryWorld&>(*world_).MoversChanged();
    body->SetKind(kind);
    body->SetUseGravity(body->UsesGravity(), world_->getGravity());
    AddToWorld(*body);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    for (BulletBody* body : movers_) body->Rigid().activate();  // sleepers would miss the change
}

void PhysicsWorld::Step(float dt, int subSteps) {
    events_.clear();
    if (!std::isfinite(dt) || dt <= 0 || subSteps < 1) {
        DebugLog::Error("PhysicsWorld: a step needs dt > 0 and at least one sub-step, got dt {} and {}", dt, subSteps);
        return;
    }
    float subDt = dt / float(subSteps);
    for (int i = 0; i < subSteps; ++i) {
        BeforeSubStep(i, subSteps);
        // No accumulator: exactly one internal step of subDt, so the caller owns the clock.
        world_->stepSimulation(subDt, 0, subDt);
        contacts_->Collect(*dispatcher_, i);
    }
    for (BulletBody* body : movers_) body->FinishStep();
    contacts_->FinishStep(events_);
    FillCurrentVelocities();
    std::sort(events_.begin(), events_.end(), EventBefore);
}

void PhysicsWorld::BeforeSubStep(int subStep, int subSteps) {
    for (BulletBody* body : movers_) body->PrepareSubStep(subStep, subSteps);
}

void PhysicsWorld::FillCurrentVelocities() {
    for (ContactEvent& e : events_) {
        if (IsEnter(e.kind)) continue;
        auto a = bodies_.find(e.a);
        auto b = bodies_.find(e.b);
        bool bothAlive = a != bodies_.end() && b != bodies_.end();
        e.relativeVelocity = bothAlive ? FromBullet(a->second->Rigid().getLinearVelocity() -
                                                    b->second->Rigid().getLinearVelocity())
                                       : Vec3{};
    }
}

bool PhysicsWorld::Raycast(const Vec3& from, const Vec3& to, RayHit& hit, BodyId ignore) const {
    hit = RayHit{};
    float length = Distance(from, to);
    if (!(length > 0)) return false;
    SolidRayCallback ray(ToBullet(from), ToBullet(to), ignore);
    broadphase_->rayTest(ToBullet(from), ToBullet(to), ray);
    const BulletBody* body = BulletBody::Of(ray.Hit());
    if (!body) return false;
    hit.body = body->Id();
    hit.point = FromBullet(ToBullet(from).lerp(ToBullet(to), ray.Fraction()));
    hit.normal = FromBullet(ray.Normal());
    hit.distance = ray.Fraction() * length;
    return true;
}

}  // namespace engine
