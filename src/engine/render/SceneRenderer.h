#pragma once
#include <vector>

#include "engine/math/Pose.h"
#include "engine/render/Color.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuModelCache.h"
#include "engine/render/Mat4.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScaledScreen.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkidMarkRenderer.h"
#include "engine/render/SkyRenderer.h"

namespace engine {

class Camera;
class GameObject;
class InterpolationSystem;
class MeshRenderer;
class Model;
class ParticleSystem;
class Scene;
class SkidMarks;
class SpriteRenderer;

// Draws a scene with GL: every enabled camera in depth order (render-target cameras first),
// mesh and sprite renderers culled by the same bounding spheres and frustum test as the
// visibility callbacks, one directional light with a shadow map (off when the light's shadows
// are None), opaque surfaces front to back (so hidden pixels fail the depth test before they
// are shaded), then transparent ones back to front. Rigid bodies are drawn between their last
// two physics poses by the engine's step fraction. Cameras drawing into a texture (the HUD's
// map) draw unlit and every other frame: a map needs neither light nor 60 pictures a second.
// Screen cameras draw at the render scale.
//
// Needs a current GL context with Gl() loaded; all GL objects live until the renderer goes, or
// until the context is lost: the next frame in a new context makes them all again.
// The per-frame lists are reserved and reused, so a steady frame allocates nothing.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false (with the compiler's error line) when that fails.
    bool Initialize();
    // Draws into the default framebuffer of width x height pixels.
    void Render(Scene& scene, int width, int height, float stepFraction);
    const RenderStats& Stats() const { return stats_; }
    void SetInterpolation(bool on) { interpolate_ = on; }
    // Off: no shadow pass whatever the light says (the frame benchmark's comparison).
    void SetShadowsAllowed(bool on) { shadowsAllowed_ = on; }
    // The share of the screen's width and height the scene is drawn at (0.25 to 1).
    void SetRenderScale(float scale) { renderScale_ = scale; }
    // Render-target cameras draw on one frame in this many (1: every frame).
    static constexpr unsigned kTargetFrameInterval = 2;

private:
    struct DrawItem {
        Mat4 model;
        const GpuMesh* mesh = nullptr;
        const SpriteRenderer* sprite = nullptr;  // drawn facing each camera
        Color color;
        GLuint texture = 0;
        float uvTransform[4] = {1, 1, 0, 0};
        Vec3 center;
        float radius = 0;
        bool castShadows = false;
        bool receiveShadows = false;
        bool onTargets = true;
        float drawDistance = 0;  // 0: as far as the camera sees
        bool transparent = false;
        int boneOffset = -1;  // the model's bone matrices in bones_, -1: not skinned
        int boneCount = 0;
        float switchedGlow = 0;
    };
    struct Sun {
        Vec3 direction{0.3f, -1, 0.4f};
        Vec3 color = Vec3::One();
        bool shadows = false;
    };
    struct View {
        Pose pose;
        Mat4 viewProjection;
        Vec3 clearColor;
        float farClip = 1000;
    };

    bool Build();
    bool BuildSurface(int k);
    void Recreate();
    bool TargetDue(const Camera& camera) const;
    void Gather(Scene& scene, float stepFraction);
    void AddMesh(MeshRenderer& renderer, const Mat4& model);
    void AddModel(MeshRenderer& renderer, const Model& model, const Mat4& matrix);
    struct SurfaceUniforms;
    void SetViewUniforms(const SurfaceUniforms& u, const View& view, const Sun& sun);
    int UseFor(const DrawItem& item, const ShaderProgram& rigid, const ShaderProgram& skinned, GLint bonesUniform);
    void AddSprite(SpriteRenderer& renderer, const Mat4& model);
    Mat4 ObjectMatrix(const GameObject& object, float stepFraction) const;
    Sun FindSun(Scene& scene) const;
    bool ShadowViewer(const Camera& main, Frustum& view) const;
    static Vec3 ShadowReach(const Vec3& toGround, const DrawItem& item);
    void RenderShadows(const Sun& sun, const Camera* main);
    void RenderCamera(const Camera& camera, int width, int height, bool clearColor, const Sun& sun);
    void PrepareSurface(const View& view, const Sun& sun);
    void PrepareUnlit(const View& view);
    int SurfaceVariant(const DrawItem& item) const;
    void Draw(const DrawItem& item, const View& view);
    void DrawUnlit(const DrawItem& item, const View& view);
    void Submit(const DrawItem& item);
    void ForgetSceneObjects();
    Mat4 SpriteMatrix(const DrawItem& item, const View& view) const;

    // Indexed by kSkinned | kShadowed | kUntextured: rigid or for models that move bones, with or
    // without the shadow lookup, sampling the texture or not.
    static constexpr int kSkinned = 1, kShadowed = 2, kUntextured = 4;
    ShaderProgram surfaces_[8];
    unsigned surfaceFailed_ = 0;  // a bit for each that failed to build: not tried again
    const View* view_ = nullptr;  // the view being drawn, for a surface program built during it
    const Sun* sun_ = nullptr;
    ShaderProgram shadow_;
    ShaderProgram shadowSkinned_;
    const ShaderProgram* current_ = nullptr;
    ShaderProgram unlit_;
    GpuMeshCache meshes_;
    GpuModelCache models_;
    SkyRenderer sky_;
    ParticleRenderer particles_;
    SkidMarkRenderer skidMarks_;
    ShadowMap shadowMap_;
    ScaledScreen scaled_;
    GLuint whiteTexture_ = 0;
    GLuint screenFramebuffer_ = 0;  // where screen cameras draw this frame
    int screenWidth_ = 0, screenHeight_ = 0;
    unsigned context_ = 0;          // the GL context the objects above live in
    unsigned frame_ = 0;
    float renderScale_ = 1;
    bool ready_ = false;
    bool interpolate_ = true;
    bool shadowsAllowed_ = true;
    bool shadowsDrawn_ = false;
    RenderStats stats_;
    const InterpolationSystem* interpolation_ = nullptr;

    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<SkidMarks*> skidMarkSets_;
    std::vector<DrawItem> items_;
    std::vector<const DrawItem*> opaque_;
    std::vector<const DrawItem*> transparent_;
    std::vector<Mat4> bones_;  // this frame's bone matrices of every posed model

    struct SurfaceUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, uvTransform, color, texture, shadowMap, toLight,
            lightColor, ambient, shadowStrength, unlit, eye, fogColor, fog, bones, switchedGlow;
    } u_[8]{};  // as surfaces_
    struct ShadowUniforms {
        GLint model, viewProjection, bones;
    } shadowU_[2]{};
    struct UnlitUniforms {
        GLint model, viewProjection, uvTransform, color, texture;
    } unlitU_{};
};

}  // namespace engine
