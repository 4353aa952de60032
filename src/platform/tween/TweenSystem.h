#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "platform/tween/IntTween.h"
#include "platform/tween/MoveTween.h"
#include "platform/tween/RotateTween.h"

namespace platform {

// The running tweens of one scene. Each frame, after LateUpdate, every tween advances by that
// frame's time on its own clock: game tweens by the scaled frame time, real ones by the unscaled.
// A tween made during a frame first moves on the next one, so a 1 s tween made at game time T
// shows progress 0.5 at T + 0.5 s. Tweens belong to the scene, not to the component that made
// them: deactivating that component's object leaves them running to their end. They run in the
// order they were made, so a newer tween on the same target has the last word.
//
//   auto glide = TweenSystem::Of(scene).Move(*camera, station, 2.5f);
//   TweenSystem::Of(scene).Integer(0, 48, 1.0f, [&](int n) { ... })->SetSpeed(0.3f);
class TweenSystem final : public engine::SceneSystem {
public:
    explicit TweenSystem(engine::Scene& scene);

    static TweenSystem& Of(engine::Scene& scene) { return scene.System<TweenSystem>(); }

    std::shared_ptr<MoveTween> Move(engine::GameObject& target, const engine::Vec3& to, float duration);
    std::shared_ptr<RotateTween> Rotate(engine::GameObject& target, const engine::Vec3& toEuler, float duration);
    std::shared_ptr<IntTween> Integer(int from, int to, float duration, std::function<void(int)> onUpdate);
    // Any tween made elsewhere.
    void Add(std::shared_ptr<Tween> tween);

    void KillAll();
    size_t RunningCount() const;

    void OnLateFrame() override;

private:
    struct Entry {
        std::shared_ptr<Tween> tween;
        int64_t madeInFrame;
    };

    std::vector<Entry> tweens_;
};

}  // namespace platform
