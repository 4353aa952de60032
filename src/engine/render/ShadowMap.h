#pragma once
#include "engine/render/GlApi.h"
#include "engine/render/Mat4.h"

namespace engine {

// The directional light's depth texture, compared in the surface shader (sampler2DShadow, so
// the hardware filters the edge). It covers a square of the ground around the point the main
// camera looks at, snapped to whole texels so that shadows do not shimmer as the camera moves.
class ShadowMap {
public:
    static constexpr int kSize = 1024;

    ShadowMap() = default;
    ~ShadowMap() { Release(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create();
    void Release();
    // The context that held the map is gone: drop the names without deleting them.
    void Forget() { texture_ = framebuffer_ = 0; }

    // The light's view-projection for a light shining along `direction` over a square of
    // half-size `radius` around `focus`.
    void Aim(const Vec3& direction, const Vec3& focus, float radius);
    const Mat4& LightViewProjection() const { return lightViewProjection_; }
    // Whether a sphere can throw a shadow into the covered square.
    bool Covers(const Vec3& center, float radius) const;

    void BeginPass() const;
    GLuint Texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    Mat4 lightViewProjection_;
    Mat4 lightView_;
    float radius_ = 0;
};

}  // namespace engine
