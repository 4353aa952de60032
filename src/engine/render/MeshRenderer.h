#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/ModelPose.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh ("box", "cylinder", "plane", "ramp", "torus", "disc", "sphere", "arrow") or a
// model file by its name (assets/models/NAME.glb) with a shared material; a model's "Paint"
// surfaces take the material's colour, the rest keep their own. Like in other engines, SharedMaterial() is the library's
// material that every renderer of that name draws with, while GetMaterial() gives this renderer
// its own copy on first access (made from the shared one) so that a change stays local.
// A scene file may give `color`, `alpha` or `mainTexture`: the renderer then starts with its
// own copy carrying those values.
class MeshRenderer final : public Renderer {
    CC_COMPONENT(MeshRenderer)
public:
    static constexpr float kUnset = -1;  // colour channels and alpha not given in the file

    void Reflect(FieldVisitor& v) override {
        Renderer::Reflect(v);
        v("mesh", mesh);
        v("material", material);
        v("color", color);
        v("alpha", alpha);
        v("mainTexture", mainTexture);
        v("castShadows", castShadows);
        v("receiveShadows", receiveShadows);
        v("onRenderTargets", onRenderTargets);
        v("drawDistance", drawDistance);
    }
    void Awake() override;

    static bool IsPrimitiveMesh(std::string_view name);

    Material& SharedMaterial();
    Material& GetMaterial();
    // What is drawn: this renderer's copy when it has one, else the shared material.
    const Material& DrawnMaterial();
    bool HasOwnMaterial() const { return instance_ != nullptr; }
    // Switches to another shared material, dropping this renderer's copy.
    void SetSharedMaterial(std::string_view name);

    // The model file `mesh` names, or null for a primitive shape or a missing file.
    const Model* GetModel();
    // This renderer's own pose of its model (made at its rest pose on first use), or null when
    // it draws no model. Without one the model is drawn at rest.
    ModelPose* Pose();
    const ModelPose* CurrentPose() const { return posed_ && model_ && pose_.IsFor(*model_) ? &pose_ : nullptr; }

    std::string mesh = "box";
    std::string material;  // shared material name; empty = the default material
    Vec3 color{kUnset, kUnset, kUnset};
    float alpha = kUnset;
    std::string mainTexture;
    bool castShadows = true;
    bool receiveShadows = true;
    // False: left out of the cameras that draw into a texture (a map has no use for small things).
    bool onRenderTargets = true;
    // Metres from the camera to the nearest of its bounds beyond which it is not drawn; 0: any.
    float drawDistance = 0;

private:
    void ApplyFileValues();

    std::shared_ptr<Material> shared_;
    std::string modelName_;  // the `mesh` the model below was looked up for
    const Model* model_ = nullptr;
    ModelPose pose_;
    bool posed_ = false;
    std::unique_ptr<Material> instance_;
    bool fileValuesApplied_ = false;
};

}  // namespace engine
