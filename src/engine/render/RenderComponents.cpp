/*
 * Registers the render component types with ComponentRegistry and binds one MeshRenderer method by
 * name in MethodRegistry.
 */
#include "engine/app/EngineComponents.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<SkidMarks>();
    ComponentRegistry::Register<StaticBatch>();
    ComponentRegistry::Register<SpriteRenderer>();
    // The two strings are independent of the C++ names, so renaming the class or method in code
    // leaves the bound name as it is.
    MethodRegistry::Bind<&MeshRenderer::SetSharedMaterial>("MeshRenderer", "SetSharedMaterial");
}

}  // namespace engine
