#pragma once
#include <string>

#include "engine/object/Component.h"

namespace engine {

class MeshRenderer;
struct Model;

// Many small things that never move (street lamps, benches, signs) drawn as one: when it wakes,
// the models its descendants' renderers draw at rest are merged, placed where each stands
// relative to this object and with each renderer's paint colour baked in, into one model of a
// part per texture, drawn by a renderer it adds here; theirs are switched off. Their colliders
// stay as they are. Models that move bones, and see-through renderers, are left to draw alone.
// The merged model is kept in the ModelLibrary under a name made from its contents, so loading
// the scene again finds it instead of merging once more. A run with no GL context draws
// nothing, so it merges nothing either.
class StaticBatch final : public Component {
    CC_COMPONENT(StaticBatch)
public:
    void Reflect(FieldVisitor& v) override {
        v("castShadows", castShadows);
        v("onRenderTargets", onRenderTargets);
        v("drawDistance", drawDistance);
    }
    void Awake() override;

    int Merged() const { return merged_; }
    const std::string& ModelName() const { return modelName_; }

    // Thin street furniture casts little shadow worth its second pass.
    bool castShadows = true;
    // And little on a map: the batch may stay off the cameras that draw into a texture.
    bool onRenderTargets = true;
    // Metres beyond which the batch is not drawn (0: any), as for a MeshRenderer.
    float drawDistance = 0;

private:
    bool Mergeable(MeshRenderer& renderer) const;

    int merged_ = 0;
    std::string modelName_;
};

}  // namespace engine
