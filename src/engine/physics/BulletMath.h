#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/math/Pose.h"

// Conversions between our math types and Bullet's; kept private to the physics folder so the
// rest of the engine never sees a Bullet type.
namespace engine {

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btQuaternion ToBullet(const Quat& q) {
    Quat n = q.Normalized();
    return {n.x, n.y, n.z, n.w};
}
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform ToBullet(const Pose& p) { return btTransform(ToBullet(p.rotation), ToBullet(p.position)); }
inline Pose FromBullet(const btTransform& t) { return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())}; }

}  // namespace engine
