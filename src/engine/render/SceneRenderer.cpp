#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/InterpolationSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPose.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/RenderTargetLibrary.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr Vec3 kAmbient{0.42f, 0.44f, 0.50f};
constexpr Vec3 kNoCameraColor{0.05f, 0.05f, 0.07f};
constexpr float kShadowRadius = 70;  // metres of ground around the camera's focus that get shadows

GLuint MakeWhiteTexture() {
    auto& gl = Gl();
    GLuint texture = 0;
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// A camera's render target by that name, else the image texture, else 0 (flat colour).
GLuint NamedTexture(std::string_view name) {
    if (name.empty()) return 0;
    GLuint target = RenderTargetLibrary::TextureOf(name);
    return target ? target : TextureLibrary::SurfaceTextureOf(name);
}

bool CameraOrder(const Camera* a, const Camera* b) {
    // Render targets first (the screen may show them), then the screen cameras by depth.
    bool aTarget = !a->targetTexture.empty(), bTarget = !b->targetTexture.empty();
    if (aTarget != bTarget) return aTarget;
    return a->depth < b->depth;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (whiteTexture_ && Gl().loaded && context_ == Gl().context) Gl().DeleteTextures(1, &whiteTexture_);
    if (context_ != Gl().context) ForgetSceneObjects();
    RenderTargetLibrary::Release();
    TextureLibrary::Release();
}

bool SceneRenderer::Initialize() {
    if (!Gl().loaded) {
        DebugLog::Error("Renderer: no GL context");
        return false;
    }
    if (!Build()) return false;
    cameras_.reserve(8);
    particleSystems_.reserve(64);
    skidMarkSets_.reserve(16);
    bones_.reserve(2048);
    items_.reserve(1024);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    ready_ = true;
    return true;
}

// Every GL object the renderer owns, in the current context.
bool SceneRenderer::Build() {
    context_ = Gl().context;
    if (!shadow_.Build("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment) ||
        !unlit_.Build("unlit", ShaderSources::kUnlitVertex, ShaderSources::kUnlitFragment))
        return false;
    const std::string skinned = "#define SKINNED\n";
    if (!shadowSkinned_.Build("shadow (skinned)", skinned + std::string(ShaderSources::kShadowVertex), ShaderSources::kShadowFragment))
        return false;
    for (int k = 0; k < 2; ++k) {
        const ShaderProgram& shadow = k ? shadowSkinned_ : shadow_;
        shadowU_[k] = {shadow.Uniform("uModel"), shadow.Uniform("uLightViewProjection"), shadow.Uniform("uBones")};
    }
    unlitU_ = {unlit_.Uniform("uModel"), unlit_.Uniform("uViewProjection"), unlit_.Uniform("uUvTransform"),
               unlit_.Uniform("uColor"), unlit_.Uniform("uTexture")};
    surfaceFailed_ = 0;
    whiteTexture_ = MakeWhiteTexture();
    shadowMap_.Create();
    return true;
}

// A surface program is built the first time something needs it: a level uses few of the eight,
// and each costs the start-up a compile.
bool SceneRenderer::BuildSurface(int k) {
    if (surfaceFailed_ & (1u << k)) return false;
    const std::string defines = std::string(k & kSkinned ? "#define SKINNED\n" : "") +
                                (k & kShadowed ? "#define SHADOWED\n" : "") +
                                (k & kUntextured ? "#define UNTEXTURED\n" : "");
    const std::string name = "surface" + std::string(k & kSkinned ? " skinned" : "") +
                             (k & kShadowed ? " shadowed" : "") + (k & kUntextured ? " untextured" : "");
    if (!surfaces_[k].Build(name, defines + std::string(ShaderSources::kSurfaceVertex),
                            defines + std::string(ShaderSources::kSurfaceFragment))) {
        surfaceFailed_ |= 1u << k;
        return false;
    }
    const ShaderProgram& p = surfaces_[k];
    u_[k] = {p.Uniform("uModel"),       p.Uniform("uNormalMatrix"), p.Uniform("uViewProjection"),
             p.Uniform("uLightViewProjection"), p.Uniform("uUvTransform"), p.Uniform("uColor"),
             p.Uniform("uTexture"),     p.Uniform("uShadowMap"),    p.Uniform("uToLight"),
             p.Uniform("uLightColor"),  p.Uniform("uAmbient"),      p.Uniform("uShadowStrength"),
             p.Uniform("uUnlit"),       p.Uniform("uEye"),          p.Uniform("uFogColor"),
             p.Uniform("uFog"),         p.Uniform("uBones"),        p.Uniform("uSwitchedGlow")};
    // Built while a view is being drawn: it takes the view's uniforms as the others did.
    if (view_) {
        surfaces_[k].Use();
        current_ = &surfaces_[k];
        SetViewUniforms(u_[k], *view_, *sun_);
    }
    return true;
}

// The context was lost and a new one is current: the old names mean nothing in it. Meshes,
// textures and render targets are made again as the frame asks for them.
// The GPU objects of meshes, models, sky, particles, shadow map and scaled screen: dropped
// without a GL call when their context is gone, made again lazily in the next one.
void SceneRenderer::ForgetSceneObjects() {
    meshes_.Forget();
    models_.Forget();
    sky_.Forget();
    particles_.Forget();
    skidMarks_.Forget();
    shadowMap_.Forget();
    scaled_.Forget();
}

void SceneRenderer::Recreate() {
    for (ShaderProgram& surface : surfaces_) surface.Forget();
    shadow_.Forget();
    shadowSkinned_.Forget();
    unlit_.Forget();
    ForgetSceneObjects();
    whiteTexture_ = 0;
    DebugLog::Info("Renderer: new GL context; making every GPU object again");
    ready_ = Build();
}

bool SceneRenderer::TargetDue(const Camera& camera) const {
    const auto& target = RenderTargetLibrary::Get(camera.targetTexture);
    return !target.drawn || frame_ % kTargetFrameInterval == 0;
}

void SceneRenderer::Render(Scene& scene, int width, int height, float stepFraction) {
    stats_ = {};
    if (Gl().loaded && context_ != Gl().context && context_ != 0) Recreate();
    if (!ready_) return;
    auto& gl = Gl();
    ++frame_;
    screenFramebuffer_ = scaled_.Begin(width, height, renderScale_);
    screenWidth_ = screenFramebuffer_ ? scaled_.Width() : width;
    screenHeight_ = screenFramebuffer_ ? scaled_.Height() : height;
    interpolation_ = interpolate_ ? &scene.System<InterpolationSystem>() : nullptr;
    cameras_.clear();
    scene.FindAllActive(cameras_);
    std::erase_if(cameras_, [](const Camera* c) { return !c->Enabled(); });
    // Targets exist before surfaces name them, so a target's name is never taken for an image file.
    for (const Camera* camera : cameras_)
        if (!camera->targetTexture.empty()) RenderTargetLibrary::Get(camera->targetTexture);
    Gather(scene, stepFraction);
    particleSystems_.clear();
    scene.FindAllActive(particleSystems_);
    std::erase_if(particleSystems_, [](const ParticleSystem* p) { return !p->Enabled() || p->Particles().empty(); });
    skidMarkSets_.clear();
    scene.FindAllActive(skidMarkSets_);
    std::erase_if(skidMarkSets_, [](const SkidMarks* m) { return !m->Enabled() || m->Count() == 0; });
    Sun sun = FindSun(scene);
    Camera* main = Camera::Main(scene);
    shadowsDrawn_ = sun.shadows && shadowsAllowed_ && main;
    if (shadowsDrawn_) RenderShadows(sun, main);

    // Insertion sort: stable like std::stable_sort, without its scratch buffer.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && CameraOrder(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
    bool screenCleared = false;
    for (const Camera* camera : cameras_) {
        bool toScreen = camera->targetTexture.empty();
        if (!toScreen && !TargetDue(*camera)) continue;
        RenderCamera(*camera, screenWidth_, screenHeight_, !toScreen || !screenCleared, sun);
        screenCleared = screenCleared || toScreen;
        ++stats_.cameras;
    }
    if (!screenCleared) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        gl.Viewport(0, 0, screenWidth_, screenHeight_);
        gl.ClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (screenFramebuffer_) scaled_.Present(width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
}

Mat4 SceneRenderer::ObjectMatrix(const GameObject& object, float stepFraction) const {
    const Transform& t = object.GetTransform();
    Pose drawn;
    if (interpolation_ && interpolation_->DrawnPose(object, stepFraction, drawn))
        return Mat4::FromTrs(drawn.position, drawn.rotation, t.LossyScale());
    Mat4 local = Mat4::FromTrs(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const GameObject* parent = object.Parent();
    return parent ? ObjectMatrix(*parent, stepFraction) * local : local;
}

void SceneRenderer::Gather(Scene& scene, float stepFraction) {
    items_.clear();
    bones_.clear();
    auto* visibility = scene.FindSystem<VisibilitySystem>();
    if (!visibility) return;
    for (Renderer* renderer : visibility->Renderers()) {
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        Mat4 model = ObjectMatrix(*renderer->GetGameObject(), stepFraction);
        if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) AddMesh(*mesh, model);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) AddSprite(*sprite, model);
    }
}

void SceneRenderer::AddMesh(MeshRenderer& renderer, const Mat4& model) {
    if (const Model* file = renderer.GetModel()) {
        AddModel(renderer, *file, model);
        return;
    }
    const Material& material = renderer.DrawnMaterial();
    DrawItem& item = items_.emplace_back();
    item.model = model;
    item.mesh = &meshes_.Get(renderer.mesh);
    item.color = material.color;
    GLuint texture = NamedTexture(material.mainTexture);
    item.texture = texture ? texture : whiteTexture_;
    item.uvTransform[0] = material.mainTextureScale.x;
    item.uvTransform[1] = material.mainTextureScale.y;
    item.uvTransform[2] = material.mainTextureOffset.x;
    item.uvTransform[3] = material.mainTextureOffset.y;
    // The interpolated position, so culling and drawing agree.
    item.center = model.Translation();
    item.radius = renderer.BoundsRadius();
    item.castShadows = renderer.castShadows;
    item.receiveShadows = renderer.receiveShadows;
    item.onTargets = renderer.onRenderTargets;
    item.drawDistance = renderer.drawDistance;
    item.transparent = material.color.a < 0.999f;
}

void SceneRenderer::AddModel(MeshRenderer& renderer, const Model& model, const Mat4& matrix) {
    const Material& material = renderer.DrawnMaterial();
    const ModelPose* pose = renderer.CurrentPose();
    int boneOffset = -1;
    const int boneCount = static_cast<int>(model.bones.size());
    // A model drawn at rest needs no bones: its vertices already sit in their rest places.
    if (pose && boneCount > 1 && bones_.size() + boneCount <= bones_.capacity()) {
        boneOffset = static_cast<int>(bones_.size());
        bones_.resize(bones_.size() + boneCount);
        pose->BoneMatrices(&bones_[boneOffset]);
    }
    const Vec3 scale = renderer.GetTransform().LossyScale();
    const float radius = renderer.boundsRadius > 0
                             ? renderer.boundsRadius
                             : model.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    for (const auto& part : models_.Get(model)) {
        DrawItem& item = items_.emplace_back();
        item.model = matrix;
        item.mesh = &part.mesh;
        item.color = material.color;
        item.texture = part.texture ? part.texture : whiteTexture_;
        item.center = matrix.Translation();
        item.radius = radius;
        item.castShadows = renderer.castShadows;
        item.receiveShadows = renderer.receiveShadows;
        item.onTargets = renderer.onRenderTargets;
        item.drawDistance = renderer.drawDistance;
        item.transparent = material.color.a < 0.999f;
        item.boneOffset = boneOffset;
        item.boneCount = boneCount;
        item.switchedGlow = pose ? pose->switchedLights : 0;
    }
}

// The program for the item (skinned or rigid), made current if it is not; its bones uploaded.
int SceneRenderer::UseFor(const DrawItem& item, const ShaderProgram& rigid, const ShaderProgram& skinnedProgram,
                          GLint bonesUniform) {
    const bool skinned = item.boneOffset >= 0;
    const ShaderProgram& program = skinned ? skinnedProgram : rigid;
    if (current_ != &program) {
        program.Use();
        current_ = &program;
    }
    if (skinned) Gl().UniformMatrix4fv(bonesUniform, item.boneCount, GL_FALSE, bones_[item.boneOffset].m);
    return skinned ? 1 : 0;
}

void SceneRenderer::AddSprite(SpriteRenderer& renderer, const Mat4& model) {
    DrawItem& item = items_.emplace_back();
    item.model = model;
    item.mesh = &meshes_.Get("quad");
    item.sprite = &renderer;
    item.color = Color(renderer.color, renderer.alpha);
    GLuint texture = NamedTexture(renderer.sprite);
    item.texture = texture ? texture : whiteTexture_;
    item.center = model.Translation();
    item.radius = renderer.BoundsRadius();
    item.transparent = true;  // sprites have soft edges: blend them
}

SceneRenderer::Sun SceneRenderer::FindSun(Scene& scene) const {
    Sun sun;
    sun.direction = sun.direction.Normalized();
    // The first active, enabled directional light in scene order.
    for (const auto& root : scene.Roots()) {
        Light* light = root->GetComponentInChildren<Light>(false);
        if (!light || !light->Enabled() || light->type != LightType::Directional) continue;
        sun.direction = light->GetTransform().Forward();
        sun.color = light->color * light->intensity;
        sun.shadows = light->CastsShadows() && shadowMap_.Texture() != 0;
        break;
    }
    return sun;
}

// The main camera's view when it is the only lit one: casters whose shadows cannot reach it
// are left out of the shadow pass.
bool SceneRenderer::ShadowViewer(const Camera& main, Frustum& view) const {
    int lit = 0;
    for (const Camera* camera : cameras_) lit += camera->targetTexture.empty();
    if (lit != 1 || !main.targetTexture.empty()) return false;
    const float aspect = screenHeight_ > 0 ? static_cast<float>(screenWidth_) / screenHeight_ : 1.0f;
    view = Frustum(main.GetTransform().WorldPose(), {main.fieldOfView, aspect, main.nearClip, main.farClip,
                                                     main.orthographic, main.orthographicSize});
    return true;
}

// How far along the light a caster's shadow can fall: down to below the lowest ground.
Vec3 SceneRenderer::ShadowReach(const Vec3& toGround, const DrawItem& item) {
    constexpr float kLowestGround = -10;  // metres: quays and river beds lie a little below 0
    const float drop = std::max(item.center.y + item.radius - kLowestGround, 0.0f);
    return toGround * std::min(drop / std::max(-toGround.y, 0.1f), 2 * kShadowRadius);
}

void SceneRenderer::RenderShadows(const Sun& sun, const Camera* main) {
    auto& gl = Gl();
    const Transform& eye = main->GetTransform();
    Frustum viewer;
    const bool culled = ShadowViewer(*main, viewer);
    const Vec3 toGround = sun.direction.Normalized();
    Vec3 focus = eye.Position() + eye.Forward() * (kShadowRadius * 0.6f);
    shadowMap_.Aim(sun.direction, focus, kShadowRadius);
    shadowMap_.BeginPass();
    for (int k = 0; k < 2; ++k) {
        (k ? shadowSkinned_ : shadow_).Use();
        gl.UniformMatrix4fv(shadowU_[k].viewProjection, 1, GL_FALSE, shadowMap_.LightViewProjection().m);
    }
    current_ = &shadowSkinned_;
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(2.0f, 4.0f);
    // The faces turned from the light lie behind the ones turned to it: culling them leaves the
    // same depths for half the fill. The light's view mirrors Z like a camera's (see PrepareSurface).
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    for (const DrawItem& item : items_) {
        if (!item.castShadows || item.transparent || !shadowMap_.Covers(item.center, item.radius)) continue;
        if (culled && !viewer.ContainsSweptSphere(item.center, item.radius, ShadowReach(toGround, item))) continue;
        if (item.mesh->doubleSided) gl.Disable(GL_CULL_FACE);
        else gl.Enable(GL_CULL_FACE);
        const int k = UseFor(item, shadow_, shadowSkinned_, item.boneOffset >= 0 ? shadowU_[1].bones : -1);
        gl.UniformMatrix4fv(shadowU_[k].model, 1, GL_FALSE, item.model.m);
        gl.BindVertexArray(item.mesh->vertexArray);
        gl.DrawElements(GL_TRIANGLES, item.mesh->indexCount, item.mesh->indexType, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
        stats_.triangles += item.mesh->Triangles();
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::RenderCamera(const Camera& camera, int width, int height, bool clearColor, const Sun& sun) {
    auto& gl = Gl();
    int w = width, h = height;
    const bool toTarget = !camera.targetTexture.empty();
    if (!toTarget) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    } else {
        auto& target = RenderTargetLibrary::Get(camera.targetTexture);
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        w = target.width;
        h = target.height;
        target.drawn = true;
    }
    gl.Viewport(0, 0, w, h);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z, 1);
    gl.Clear(clearColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

    View view;
    view.pose = camera.GetTransform().WorldPose();
    view.clearColor = camera.clearColor;
    view.farClip = camera.farClip;
    const float aspect = h > 0 ? static_cast<float>(w) / h : 1.0f;
    Frustum::Lens lens{camera.fieldOfView, aspect, camera.nearClip, camera.farClip, camera.orthographic,
                       camera.orthographicSize};
    Mat4 projection = camera.orthographic
                          ? Mat4::Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, camera.nearClip,
                                               camera.farClip)
                          : Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    view.viewProjection = projection * Mat4::View(view.pose);
    const Frustum frustum(view.pose, lens);

    if (toTarget) PrepareUnlit(view);
    else PrepareSurface(view, sun);
    auto draw = [&](const DrawItem& item) { toTarget ? DrawUnlit(item, view) : Draw(item, view); };
    gl.Disable(GL_BLEND);
    opaque_.clear();
    transparent_.clear();
    for (const DrawItem& item : items_) {
        if ((toTarget && !item.onTargets) || !frustum.ContainsSphere(item.center, item.radius)) continue;
        if (item.drawDistance > 0 && Distance(item.center, view.pose.position) - item.radius > item.drawDistance) continue;
        (item.transparent ? transparent_ : opaque_).push_back(&item);
    }
    const Vec3 eye = view.pose.position;
    auto distance = [&eye](const DrawItem* item) {
        Vec3 d = item->center - eye;
        return d.Dot(d);
    };
    // Nearest first: what they hide is rejected by depth before the fragment shader runs.
    std::sort(opaque_.begin(), opaque_.end(), [&](const auto* a, const auto* b) { return distance(a) < distance(b); });
    for (const DrawItem* item : opaque_) draw(*item);
    // Marks on the road lie over the opaque surfaces, under anything see-through.
    if (!toTarget && !skidMarkSets_.empty()) {
        stats_.drawCalls += skidMarks_.Draw(skidMarkSets_, view.viewProjection);
        current_ = nullptr;
    }
    // The sky after the opaque surfaces: the depth test keeps it to the pixels they left open.
    if (!toTarget && camera.sky && !camera.orthographic && clearColor) {
        stats_.drawCalls += sky_.Draw(view.pose, camera.fieldOfView, aspect, camera.clearColor, -sun.direction.Normalized(), sun.color);
        current_ = nullptr;
    }
    if (!transparent_.empty()) {
        std::sort(transparent_.begin(), transparent_.end(),
                  [&](const auto* a, const auto* b) { return distance(a) > distance(b); });
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        for (const DrawItem* item : transparent_) draw(*item);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    // Effects show on the screen only, not on the minimap.
    if (!toTarget && !particleSystems_.empty()) stats_.drawCalls += particles_.Draw(particleSystems_, view.viewProjection, view.pose);
    view_ = nullptr;
    sun_ = nullptr;
}

void SceneRenderer::PrepareSurface(const View& view, const Sun& sun) {
    auto& gl = Gl();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Our view mirrors Z (see Mat4::View), so faces that wind counter-clockwise in the world
    // reach the screen clockwise.
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    view_ = &view;
    sun_ = &sun;
    current_ = nullptr;
    for (int k = 0; k < 8; ++k) {
        if (!surfaces_[k].Valid()) continue;
        surfaces_[k].Use();
        current_ = &surfaces_[k];
        SetViewUniforms(u_[k], view, sun);
    }
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
    gl.ActiveTexture(GL_TEXTURE0);
}

// What every surface of a view shares, into the program in use.
void SceneRenderer::SetViewUniforms(const SurfaceUniforms& u, const View& view, const Sun& sun) {
    auto& gl = Gl();
    gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    gl.UniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, shadowMap_.LightViewProjection().m);
    Vec3 toLight = -sun.direction.Normalized();
    gl.Uniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
    gl.Uniform3f(u.lightColor, sun.color.x, sun.color.y, sun.color.z);
    gl.Uniform3f(u.ambient, kAmbient.x, kAmbient.y, kAmbient.z);
    gl.Uniform1f(u.shadowStrength, 0.65f);
    gl.Uniform3f(u.eye, view.pose.position.x, view.pose.position.y, view.pose.position.z);
    gl.Uniform3f(u.fogColor, view.clearColor.x, view.clearColor.y, view.clearColor.z);
    const float fogStart = view.farClip * 0.55f;
    gl.Uniform2f(u.fog, fogStart, 1.0f / std::max(view.farClip - fogStart, 1.0f));
    gl.Uniform1i(u.texture, 0);
    gl.Uniform1i(u.shadowMap, 1);
}

void SceneRenderer::PrepareUnlit(const View& view) {
    auto& gl = Gl();
    unlit_.Use();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);
    gl.CullFace(GL_BACK);
    gl.UniformMatrix4fv(unlitU_.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    gl.Uniform1i(unlitU_.texture, 0);
    gl.ActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawUnlit(const DrawItem& item, const View& view) {
    auto& gl = Gl();
    const Mat4 model = item.sprite ? SpriteMatrix(item, view) : item.model;
    gl.UniformMatrix4fv(unlitU_.model, 1, GL_FALSE, model.m);
    gl.Uniform4f(unlitU_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    gl.Uniform4f(unlitU_.uvTransform, item.uvTransform[0], item.uvTransform[1], item.uvTransform[2], item.uvTransform[3]);
    Submit(item);
}

// The part of a draw both programs share, once the uniforms are set.
void SceneRenderer::Submit(const DrawItem& item) {
    auto& gl = Gl();
    gl.BindTexture(GL_TEXTURE_2D, item.texture);
    if (item.mesh->doubleSided) gl.Disable(GL_CULL_FACE);
    else gl.Enable(GL_CULL_FACE);
    gl.BindVertexArray(item.mesh->vertexArray);
    gl.DrawElements(GL_TRIANGLES, item.mesh->indexCount, item.mesh->indexType, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += item.mesh->Triangles();
}

Mat4 SceneRenderer::SpriteMatrix(const DrawItem& item, const View& view) const {
    // Facing the camera: the camera's rotation at the sprite's place, sized by its scale.
    const Transform& t = item.sprite->GetTransform();
    Vec3 scale = t.LossyScale();
    if (item.sprite->flipX) scale.x = -scale.x;
    if (item.sprite->flipY) scale.y = -scale.y;
    return Mat4::FromTrs(item.center, view.pose.rotation, scale);
}

// The rigid program the item needs (UseFor picks the skinned one). The shadow lookup only where a
// shadow can fall: a sphere outside the map's square has every pixel outside it, lit in full
// either way; sprites are drawn unlit. The white texture multiplies by one: no need to sample it.
int SceneRenderer::SurfaceVariant(const DrawItem& item) const {
    const bool shadowed =
        shadowsDrawn_ && item.receiveShadows && !item.sprite && shadowMap_.Covers(item.center, item.radius);
    return (shadowed ? kShadowed : 0) | (item.texture == whiteTexture_ ? kUntextured : 0);
}

void SceneRenderer::Draw(const DrawItem& item, const View& view) {
    auto& gl = Gl();
    const bool isSprite = item.sprite != nullptr;
    const Mat4 model = isSprite ? SpriteMatrix(item, view) : item.model;
    float normal[9];
    model.NormalMatrix(normal);
    const int s = SurfaceVariant(item);
    const int k = s + (item.boneOffset >= 0 ? kSkinned : 0);
    if (!surfaces_[k].Valid() && !BuildSurface(k)) return;
    const SurfaceUniforms& u =
        u_[s + UseFor(item, surfaces_[s], surfaces_[s + kSkinned], item.boneOffset >= 0 ? u_[s + kSkinned].bones : -1)];
    gl.UniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
    gl.UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
    gl.Uniform4f(u.color, item.color.r, item.color.g, item.color.b, item.color.a);
    gl.Uniform4f(u.uvTransform, item.uvTransform[0], item.uvTransform[1], item.uvTransform[2], item.uvTransform[3]);
    gl.Uniform1f(u.unlit, isSprite ? 1.0f : 0.0f);
    gl.Uniform1f(u.switchedGlow, item.switchedGlow);
    Submit(item);
}

}  // namespace engine
