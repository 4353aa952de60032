#include "engine/physics/BulletBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// Collision filter groups. Bit 0 is what Bullet's stock ray callbacks carry, so a raycast
// vehicle asking the world directly sees solids but drives straight through triggers.
constexpr int kQuery = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticSolid = 1 << 1;
constexpr int kKinematicSolid = 1 << 2;
constexpr int kDynamicSolid = 1 << 3;
constexpr int kStaticTrigger = 1 << 4;
constexpr int kMovingTrigger = 1 << 5;

// Marks our own objects (in a user slot Bullet leaves alone), so objects that other kits add
// to the same world are never mistaken for one of ours.
constexpr int kOwnedTag = 0x43434231;

// Bullet's default margin, shrunk for thin boxes so the margin never eats the whole box.
constexpr float kBoxMargin = 0.04f;

bool Positive(float v) { return std::isfinite(v) && v > 0; }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDef& def) {
    if (def.type == ShapeType::Sphere) return std::make_unique<btSphereShape>(def.radius);
    const Vec3& h = def.halfExtents;
    auto box = std::make_unique<btBoxShape>(ToBullet(h));
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
    return box;
}

}  // namespace

BulletBody::BulletBody(BodyId id, const BodyDef& def)
    : id_(id), kind_(def.kind), trigger_(def.trigger), useGravity_(def.useGravity), mass_(def.mass),
      user_(def.user) {
    BuildShapes(def.shapes);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes_.back().get());
    info.m_startWorldTransform = ToBullet(def.pose);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(this);
    rigid_->setUserIndex3(kOwnedTag);
    if (trigger_) rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    SetKind(kind_);
    SetUseGravity(useGravity_, btVector3(0, 0, 0));  // the world fills in its gravity when the body joins
}

BulletBody::~BulletBody() = default;

const char* BulletBody::ProblemWith(const BodyDef& def) {
    if (def.shapes.empty()) return "a body needs at least one shape";
    for (const ShapeDef& s : def.shapes) {
        bool sized = s.type == ShapeType::Sphere
                         ? Positive(s.radius)
                         : Positive(s.halfExtents.x) && Positive(s.halfExtents.y) && Positive(s.halfExtents.z);
        if (!sized) return "shape sizes must be positive";
    }
    if (def.kind == BodyKind::Dynamic && !Positive(def.mass)) return "a dynamic body needs a positive mass";
    return nullptr;
}

const BulletBody* BulletBody::Of(const btCollisionObject* object) {
    if (!object || object->getUserIndex3() != kOwnedTag) return nullptr;
    return static_cast<const BulletBody*>(object->getUserPointer());
}

void BulletBody::BuildShapes(const std::vector<ShapeDef>& shapes) {
    if (shapes.size() == 1 && shapes[0].center == Vec3{}) {
        shapes_.push_back(MakeShape(shapes[0]));
        return;
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (const ShapeDef& s : shapes) {
        shapes_.push_back(MakeShape(s));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(s.center)), shapes_.back().get());
    }
    shapes_.push_back(std::move(compound));
}

void BulletBody::SetKind(BodyKind kind) {
    kind_ = kind;
    if (moving_) Teleport(moveTo_);  // a kinematic move cut short still ends where it was going
    btVector3 inertia(0, 0, 0);
    float mass = kind == BodyKind::Dynamic ? mass_ : 0.0f;
    if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
    rigid_->setMassProps(mass, inertia);  // also sets or clears Bullet's static flag
    rigid_->updateInertiaTensor();
    int flags = rigid_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    if (kind == BodyKind::Kinematic) {
        // Its velocity comes from its moves. It may sleep while it stands still (a prop waiting
        // to be knocked over costs nothing then); every move wakes it first.
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
        rigid_->forceActivationState(ACTIVE_TAG);
        rigid_->setDeactivationTime(0);
    } else if (kind == BodyKind::Dynamic) {
        rigid_->forceActivationState(ACTIVE_TAG);
        rigid_->setDeactivationTime(0);
    }
}

void BulletBody::SetUseGravity(bool on, const btVector3& worldGravity) {
    useGravity_ = on;
    // The flag keeps a later world-wide gravity change from switching this body's gravity back on.
    int flags = rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    rigid_->setFlags(on ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(on ? worldGravity : btVector3(0, 0, 0));
}

int BulletBody::FilterGroup() const {
    if (trigger_) return kind_ == BodyKind::Static ? kStaticTrigger : kMovingTrigger;
    switch (kind_) {
        case BodyKind::Static: return kStaticSolid;
        case BodyKind::Kinematic: return kKinematicSolid;
        case BodyKind::Dynamic: break;
    }
    return kDynamicSolid;
}

int BulletBody::FilterMask() const {
    // Symmetric table: pairs of two static or kinematic bodies, and of two triggers, are never even
    // looked at by the broadphase.
    switch (FilterGroup()) {
        case kStaticSolid: return kQuery | kDynamicSolid | kMovingTrigger;
        case kKinematicSolid: return kQuery | kDynamicSolid | kStaticTrigger | kMovingTrigger;
        case kStaticTrigger: return kDynamicSolid | kKinematicSolid;
        case kMovingTrigger: return kDynamicSolid | kKinematicSolid | kStaticSolid;
        default: break;
    }
    return kQuery | kStaticSolid | kKinematicSolid | kDynamicSolid | kStaticTrigger | kMovingTrigger;
}

Pose BulletBody::CurrentPose() const { return FromBullet(moving_ ? moveTo_ : rigid_->getWorldTransform()); }

void BulletBody::Teleport(const btTransform& pose) {
    moving_ = false;
    if (kind_ == BodyKind::Dynamic) {
        rigid_->setCenterOfMassTransform(pose);  // also resets the interpolation: no sweep from the old place
        rigid_->activate(true);
    } else {
        rigid_->setWorldTransform(pose);
        rigid_->setInterpolationWorldTransform(pose);
        if (kind_ == BodyKind::Kinematic) rigid_->activate(true);
    }
}

void BulletBody::MoveKinematic(const btTransform& target) {
    if (!moving_) moveFrom_ = rigid_->getWorldTransform();
    moveTo_ = target;
    moving_ = true;
}

void BulletBody::PrepareSubStep(int subStep, int subSteps) {
    velocityBefore_ = FromBullet(rigid_->getLinearVelocity());
    if (kind_ == BodyKind::Dynamic && !force_.fuzzyZero()) {
        rigid_->applyCentralForce(force_);
        rigid_->activate();
    }
    if (!moving_) return;
    rigid_->activate(true);
    // Bullet derives a kinematic body's velocity from how far it moved in one internal step, so
    // spreading the move evenly keeps the push it gives the same in every sub-step.
    if (subStep + 1 == subSteps) {
        rigid_->setWorldTransform(moveTo_);
        return;
    }
    float t = float(subStep + 1) / float(subSteps);
    btTransform along(moveFrom_.getRotation().slerp(moveTo_.getRotation(), t),
                      moveFrom_.getOrigin().lerp(moveTo_.getOrigin(), t));
    rigid_->setWorldTransform(along);
}

void BulletBody::FinishStep() {
    force_.setZero();
    moving_ = false;
}

}  // namespace engine
