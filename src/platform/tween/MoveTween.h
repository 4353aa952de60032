#pragma once
#include "engine/math/Vec3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

// Moves an object's world position from where it stands when the tween is made to `to`.
// The tween ends quietly if the object is destroyed on the way.
class MoveTween final : public Tween {
public:
    MoveTween(engine::GameObject& target, const engine::Vec3& to, float duration);

    const engine::Vec3& From() const { return from_; }
    const engine::Vec3& To() const { return to_; }

protected:
    bool Apply(float eased) override;

private:
    engine::Ref<engine::GameObject> target_;
    engine::Vec3 from_;
    engine::Vec3 to_;
};

}  // namespace platform
