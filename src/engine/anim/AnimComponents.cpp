/*
 * Registers the two animation components and binds four of their methods under string names.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/app/EngineComponents.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Animation>();
    MethodRegistry::Bind<&Animator::SetTrigger>("Animator", "SetTrigger");
    MethodRegistry::Bind<&Animator::ResetTrigger>("Animator", "ResetTrigger");
    // Play is overloaded, so its address alone would be ambiguous; PlayClip is bound under that
    // name instead.
    MethodRegistry::Bind<&Animation::PlayClip>("Animation", "Play");
    MethodRegistry::Bind<&Animation::Stop>("Animation", "Stop");
}

}  // namespace engine
