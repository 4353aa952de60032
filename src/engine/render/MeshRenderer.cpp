/*
 * Settles which material and which model a renderer draws with, looking both up lazily.
 * GetMaterial() makes the private copy, ApplyFileValues() writes the scene file's values into it
 * once, and DrawnMaterial() applies them first so that drawing never misses them. The model and
 * its pose follow the `mesh` name, which may change at any time.
 */
#include "engine/render/MeshRenderer.h"

#include <array>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/ModelLibrary.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 8> kPrimitives = {"box", "cylinder", "plane", "ramp", "torus", "disc", "sphere", "arrow"};
}

bool MeshRenderer::IsPrimitiveMesh(std::string_view name) {
    for (std::string_view p : kPrimitives)
        if (p == name) return true;
    return false;
}

void MeshRenderer::Awake() { ApplyFileValues(); }

// Once, before the first use: a script's Awake may ask for the material before ours ran.
void MeshRenderer::ApplyFileValues() {
    if (fileValuesApplied_) return;
    // Set first because GetMaterial() below calls back here: the nested call then returns at once.
    fileValuesApplied_ = true;
    // A colour counts only when all three channels are given; one left at kUnset drops the other
    // two.
    bool hasColor = color.x >= 0 && color.y >= 0 && color.z >= 0;
    bool hasAlpha = alpha >= 0;
    if (!hasColor && !hasAlpha && mainTexture.empty()) return;
    Material& own = GetMaterial();
    if (hasColor) own.color = Color(color, own.color.a);
    if (hasAlpha) own.color.a = alpha;
    if (!mainTexture.empty()) own.mainTexture = mainTexture;
}

Material& MeshRenderer::SharedMaterial() {
    // `material` is a public field, so its name is compared on each call and a change takes effect
    // without SetSharedMaterial().
    if (!shared_ || shared_->Name() != (material.empty() ? MaterialLibrary::kDefaultName : std::string_view(material)))
        shared_ = MaterialLibrary::Shared(material);
    return *shared_;
}

Material& MeshRenderer::GetMaterial() {
    if (!instance_) {
        instance_ = std::make_unique<Material>(SharedMaterial().Instance());
        ApplyFileValues();
    }
    return *instance_;
}

const Material& MeshRenderer::DrawnMaterial() {
    ApplyFileValues();
    return instance_ ? *instance_ : SharedMaterial();
}

void MeshRenderer::SetSharedMaterial(std::string_view name) {
    material = name;
    instance_.reset();
    shared_ = MaterialLibrary::Shared(material);
}

const Model* MeshRenderer::GetModel() {
    if (modelName_ != mesh) {
        // A null result is remembered with the name too, so a missing model is not looked up again
        // until `mesh` changes.
        modelName_ = mesh;
        model_ = IsPrimitiveMesh(mesh) ? nullptr : ModelLibrary::Get(mesh);
        posed_ = false;
    }
    return model_;
}

ModelPose* MeshRenderer::Pose() {
    const Model* model = GetModel();
    if (!model) return nullptr;
    if (!posed_ || !pose_.IsFor(*model)) {
        pose_.Reset(*model);
        posed_ = true;
    }
    return &pose_;
}

}  // namespace engine
