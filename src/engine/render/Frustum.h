#pragma once
#include "engine/math/Pose.h"

namespace engine {

// The volume a camera sees, as six inward-facing planes in world space. The camera looks along
// +Z of its pose with +Y up; a perspective camera's field of view is vertical, in degrees.
class Frustum {
public:
    struct Lens {
        float fieldOfView = 60;
        float aspect = 16.0f / 9.0f;
        float nearClip = 0.3f;
        float farClip = 1000;
        bool orthographic = false;
        float orthographicSize = 5;  // half the view height
    };

    Frustum() = default;
    Frustum(const Pose& pose, const Lens& lens);

    // True when any part of the sphere is inside; a radius of 0 tests a point.
    bool ContainsSphere(const Vec3& center, float radius) const;
    bool ContainsPoint(const Vec3& point) const { return ContainsSphere(point, 0); }
    // True when any part of the volume the sphere sweeps moving by `sweep` is inside (the
    // shadow a caster throws along the light).
    bool ContainsSweptSphere(const Vec3& center, float radius, const Vec3& sweep) const;

private:
    struct Plane {
        Vec3 normal;     // points inside
        float offset;    // inside when normal · p + offset >= 0
    };
    static Plane Through(const Vec3& point, const Vec3& inwardNormal);

    Plane planes_[6];
};

}  // namespace engine
