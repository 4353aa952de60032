#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// What mesh and sprite renderers share: a bounding sphere around the object's position and the
// visibility the scene's VisibilitySystem keeps for it. A renderer starts invisible; the system
// sends OnBecameVisible / OnBecameInvisible to every enabled VisibilityListener of the object
// when that changes, and disabling a visible renderer sends OnBecameInvisible at once. A
// renderer with no listener is not tested each frame: asked, it tests itself then.
class Renderer : public Component {
public:
    void Reflect(FieldVisitor& v) override { v("boundsRadius", boundsRadius); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsVisible() const;
    Vec3 BoundsCenter() const;
    // The field when set, else half the largest scale component times sqrt(3): the sphere
    // around a unit cube scaled like the object.
    float BoundsRadius() const;

    float boundsRadius = 0;

private:
    friend class VisibilitySystem;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // Sets the state and tells the object's listeners; false when it did not change.
    bool SetVisible(bool visible);
    void Unregister();
    // Whether an enabled component of the object listens, looked up again only when the
    // scene's structure has changed since.
    bool Listened();

    bool visible_ = false;
    bool stale_ = false;     // skipped unlistened since visible_ was last set
    bool listened_ = true;
    uint64_t listenedAt_ = 0;  // the scene's structure epoch listened_ was found at
    size_t slot_ = kNoSlot;  // index in the system's list while registered
};

}  // namespace engine
