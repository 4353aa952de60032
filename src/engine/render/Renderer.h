#pragma once
#include <cstddef>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// What mesh and sprite renderers share: a bounding sphere around the object's position and the
// visibility the scene's VisibilitySystem keeps for it. A renderer starts invisible; the system
// sends OnBecameVisible / OnBecameInvisible to every enabled component of the object when that
// changes, and disabling a visible renderer sends OnBecameInvisible at once.
class Renderer : public Component {
public:
    void Reflect(FieldVisitor& v) override { v("boundsRadius", boundsRadius); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsVisible() const { return visible_; }
    Vec3 BoundsCenter() const;
    // The field when set, else half the largest scale component times sqrt(3): the sphere
    // around a unit cube scaled like the object.
    float BoundsRadius() const;

    float boundsRadius = 0;

private:
    friend class VisibilitySystem;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // Sets the state and tells the object's components; false when it did not change.
    bool SetVisible(bool visible);
    void Unregister();

    bool visible_ = false;
    size_t slot_ = kNoSlot;  // index in the system's list while registered
};

}  // namespace engine
