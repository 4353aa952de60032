#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class Camera;
class Renderer;

// Keeps each enabled renderer's visibility: after LateUpdate it tests the bounding sphere of
// every renderer someone listens to against every active, enabled screen camera of the scene
// and reports changes to the renderer's object. The rest are tested only when asked. Renderers and cameras register while they are enabled; the lists are
// reserved and reused, so a steady frame allocates nothing.
class VisibilitySystem final : public SceneSystem {
public:
    explicit VisibilitySystem(Scene& scene);

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void OnLateFrame() override;

    size_t RendererCount() const { return renderers_.size() - holes_; }
    // The enabled renderers, for drawing; outside OnLateFrame the list has no holes.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    size_t CameraCount() const { return cameras_.size(); }
    // Whether the renderer's sphere is in a screen camera's view as of the last pass.
    bool InAnyView(const Renderer& renderer) const;

private:
    void Compact();
    void FindListened();

    std::vector<Renderer*> renderers_;  // null where one left during a pass
    std::vector<Camera*> cameras_;
    std::vector<Frustum> frustums_;     // this frame's camera volumes
    size_t holes_ = 0;
    bool passing_ = false;
    Scene& scene_;
    std::vector<Renderer*> listened_;  // the renderers someone listens to, as of listenedAt_
    uint64_t listenedAt_ = 0;
    bool listenedKnown_ = false;
};

}  // namespace engine
