#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {

// Surface settings a renderer draws with. Materials are shared by name through MaterialLibrary;
// a renderer that changes its own look works on a copy (see MeshRenderer::GetMaterial).
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // A per-renderer copy, named like the original with " (Instance)".
    Material Instance() const;

    Color color = Color::White();
    std::string mainTexture;                 // texture asset name; empty = plain colour
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

private:
    std::string name_;
};

}  // namespace engine
